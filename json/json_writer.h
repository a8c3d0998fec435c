#ifndef TINTPAIR_JSON_JSON_WRITER_H
#define TINTPAIR_JSON_JSON_WRITER_H

// JSON written as it goes, to a sink: a fixed buffer (the page's state
// record) or a C stream (the tools). It knows nothing of the program, so the
// program's layers and the harness that judges them can both use it.

#include <array>
#include <cstddef>
#include <cstdio>

namespace tintpair::json {

// Where the text goes: called with each piece, in order.
using Sink = void (*)(void* context, const char* text, std::size_t length);

// A buffer of a fixed size, always terminated; text that does not fit is
// dropped and overflowed set.
struct Buffer {
    char* data = nullptr;
    std::size_t size = 0;
    std::size_t used = 0;
    bool overflowed = false;
};

void toBuffer(void* buffer, const char* text, std::size_t length);
void toStream(void* stream, const char* text, std::size_t length);

class Writer {
  public:
    Writer(Sink sink, void* context);
    // Into a Buffer, which starts empty.
    explicit Writer(Buffer& buffer);
    // Onto a C stream (stdout).
    explicit Writer(std::FILE* stream);

    Writer& beginObject();
    Writer& endObject();
    Writer& beginArray();
    Writer& endArray();
    // The next value's name, inside an object.
    Writer& key(const char* name);

    Writer& string(const char* text);
    Writer& string(const char* text, std::size_t length);
    // Enough digits to read back the same double.
    Writer& number(double value);
    // With that many decimals, as "%.*f" gives them.
    Writer& fixed(double value, int decimals);
    Writer& integer(long long value);
    Writer& boolean(bool value);
    Writer& null();

    // key(name) and then the value.
    Writer& field(const char* name, const char* text);
    Writer& field(const char* name, double value);
    Writer& field(const char* name, long long value);
    Writer& field(const char* name, int value);
    Writer& field(const char* name, bool value);

  private:
    static constexpr std::size_t kMaxDepth = 16;

    void beforeValue();
    void raw(const char* text, std::size_t length);
    void raw(const char* text);
    void open(char bracket);
    void close(char bracket);

    Sink sink_;
    void* context_;
    // Whether the container at each depth holds a value yet.
    std::array<bool, kMaxDepth> filled_{};
    std::size_t depth_ = 0;
    bool afterKey_ = false;
};

}  // namespace tintpair::json

#endif
