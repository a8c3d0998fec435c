/*
 * Builds JSON text piece by piece and hands each piece to a sink, keeping no copy of it. Each
 * value passes through beforeValue(), which decides from the nesting depth and the afterKey_ flag
 * whether a comma is due. open() and close() move the depth, and key() sets the flag so that its
 * value follows the colon directly. Callers therefore never write punctuation, but must pair each
 * begin with its end and follow each key with one value.
 */
#include "json/json_writer.h"

#include <cstdio>
#include <cstring>

namespace tintpair::json {

namespace {

// Room for any number "%.17g" or "%.*f" (up to 9 decimals) gives a double
// the tools and the page write.
constexpr std::size_t kNumberSize = 32;
constexpr int kMaxDecimals = 9;
constexpr int kRoundTripDigits = 17;
// Below this a character has no JSON form but \u00XX.
constexpr unsigned char kFirstPlain = 0x20;

}  // namespace

void toBuffer(void* buffer, const char* text, std::size_t length)
{
    // With no bytes at all there is no place for the terminator, and size - 1 below would wrap
    // round to a huge number.
    auto& out = *static_cast<Buffer*>(buffer);
    if (out.size == 0) {
        out.overflowed = true;
        return;
    }
    // One byte is kept for the terminator, so used stays at most size - 1 and this cannot wrap.
    // With size 8 and used 5 the room is 2: of a 4-byte piece 2 bytes are copied, used becomes 7,
    // the terminator goes to data[7] and overflowed is set.
    const std::size_t room = out.size - 1 - out.used;
    const std::size_t taken = length < room ? length : room;
    std::memcpy(out.data + out.used, text, taken);
    out.used += taken;
    out.data[out.used] = '\0';
    if (taken < length) {
        out.overflowed = true;
    }
}

void toStream(void* stream, const char* text, std::size_t length)
{
    static_cast<void>(std::fwrite(text, 1, length, static_cast<std::FILE*>(stream)));
}

Writer::Writer(Sink sink, void* context) : sink_(sink), context_(context) {}

// Keeps the buffer's address, so the buffer must outlive the writer.
Writer::Writer(Buffer& buffer) : Writer(toBuffer, &buffer)
{
    buffer.used = 0;
    buffer.overflowed = false;
    if (buffer.size > 0) {
        buffer.data[0] = '\0';
    }
}

Writer::Writer(std::FILE* stream) : Writer(toStream, stream) {}

void Writer::raw(const char* text, std::size_t length)
{
    sink_(context_, text, length);
}

void Writer::raw(const char* text)
{
    raw(text, std::strlen(text));
}

void Writer::beforeValue()
{
    // A value right after its key takes no comma; the key's own string has already written the one
    // before the pair and marked the container as filled.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (depth_ > 0) {
        if (filled_.at(depth_ - 1)) {
            raw(",", 1);
        }
        filled_.at(depth_ - 1) = true;
    }
}

void Writer::open(char bracket)
{
    beforeValue();
    raw(&bracket, 1);
    // Deeper than this is a writer's mistake; the text stays well formed
    // up to it and its commas are left out below.
    if (depth_ < kMaxDepth) {
        filled_.at(depth_) = false;
        ++depth_;
    }
}

void Writer::close(char bracket)
{
    // An end without a begin must not wrap the unsigned depth.
    if (depth_ > 0) {
        --depth_;
    }
    raw(&bracket, 1);
}

Writer& Writer::beginObject()
{
    open('{');
    return *this;
}

Writer& Writer::endObject()
{
    close('}');
    return *this;
}

Writer& Writer::beginArray()
{
    open('[');
    return *this;
}

Writer& Writer::endArray()
{
    close(']');
    return *this;
}

Writer& Writer::key(const char* name)
{
    // The name goes out as an ordinary string, which brings the comma between members. For a
    // second member "b" of 2, string() writes ,"b", then comes the colon, and the flag keeps the 2
    // from getting a comma.
    string(name);
    raw(":", 1);
    afterKey_ = true;
    return *this;
}

Writer& Writer::string(const char* text)
{
    return string(text, std::strlen(text));
}

Writer& Writer::string(const char* text, std::size_t length)
{
    beforeValue();
    raw("\"", 1);
    std::size_t plain = 0;  // the start of the run not yet written
    for (std::size_t i = 0; i < length; ++i) {
        // Unsigned, so that UTF-8 bytes from 0x80 up compare as plain and pass through unchanged;
        // a negative char would be taken for a control character.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= kFirstPlain && c != '"' && c != '\\') {
            continue;
        }
        // Flushes the plain run before the character that needs escaping; the next run starts just
        // after it.
        raw(text + plain, i - plain);
        plain = i + 1;
        if (c == '"' || c == '\\') {
            const std::array<char, 2> escaped{'\\', static_cast<char>(c)};
            raw(escaped.data(), escaped.size());
        } else if (c == '\n') {
            raw("\\n", 2);
        } else {
            constexpr const char* kHex = "0123456789abcdef";
            const std::array<char, 6> escaped{'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
            raw(escaped.data(), escaped.size());
        }
    }
    raw(text + plain, length - plain);
    raw("\"", 1);
    return *this;
}

Writer& Writer::number(double value)
{
    std::array<char, kNumberSize> text{};
    // 17 significant digits identify any finite double, at the price of length: 0.1 comes out as
    // 0.10000000000000001.
    static_cast<void>(std::snprintf(text.data(), text.size(), "%.*g", kRoundTripDigits, value));
    beforeValue();
    raw(text.data());
    return *this;
}

Writer& Writer::fixed(double value, int decimals)
{
    std::array<char, kNumberSize> text{};
    // Held to 0 to 9: a request for 12 decimals gives 9, and a negative one gives none, where
    // printf itself would fall back to 6.
    const int shown = decimals < 0 ? 0 : (decimals > kMaxDecimals ? kMaxDecimals : decimals);
    static_cast<void>(std::snprintf(text.data(), text.size(), "%.*f", shown, value));
    beforeValue();
    raw(text.data());
    return *this;
}

Writer& Writer::integer(long long value)
{
    std::array<char, kNumberSize> text{};
    static_cast<void>(std::snprintf(text.data(), text.size(), "%lld", value));
    beforeValue();
    raw(text.data());
    return *this;
}

Writer& Writer::boolean(bool value)
{
    beforeValue();
    raw(value ? "true" : "false");
    return *this;
}

Writer& Writer::null()
{
    beforeValue();
    raw("null", 4);
    return *this;
}

Writer& Writer::field(const char* name, const char* text)
{
    return key(name).string(text);
}

Writer& Writer::field(const char* name, double value)
{
    return key(name).number(value);
}

Writer& Writer::field(const char* name, long long value)
{
    return key(name).integer(value);
}

// Without this overload an int argument would be ambiguous between the double, long long and bool
// ones.
Writer& Writer::field(const char* name, int value)
{
    return key(name).integer(value);
}

Writer& Writer::field(const char* name, bool value)
{
    return key(name).boolean(value);
}

}  // namespace tintpair::json
