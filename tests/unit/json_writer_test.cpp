// The JSON writer: what it writes for each kind of value, commas in nested
// containers, strings escaped, and a buffer that runs out.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "json/json_writer.h"

using tintpair::json::Buffer;
using tintpair::json::Writer;

namespace {

// Gives the callable a fresh writer and returns the text up to its terminating zero. The check on
// overflow keeps a case too long for 512 bytes from being compared as cut text; it is an EXPECT
// because a fatal assertion cannot be used in a function that returns a value.
template <typename Write>
std::string written(Write write)
{
    std::array<char, 512> data{};
    Buffer buffer{data.data(), data.size()};
    Writer out(buffer);
    write(out);
    EXPECT_FALSE(buffer.overflowed);
    return data.data();
}

}  // namespace

TEST(JsonWriter, ValuesObjectsAndArraysWithTheirCommas)
{
    // The array under "c" mixes values with empty containers, so a comma has to follow a closed
    // container as well as a number. 2/3 fixed to three decimals gives 0.667, while 0.1 through
    // field comes out with 17 significant digits.
    EXPECT_EQ(written([](Writer& out) {
                  out.beginObject().field("a", 1).field("b", true).key("c").beginArray();
                  out.number(0.5).fixed(2.0 / 3.0, 3).null().beginArray().endArray().beginObject().endObject();
                  out.endArray().field("d", "x").field("e", 0.1).field("f", -7LL).endObject();
              }),
              R"({"a":1,"b":true,"c":[0.5,0.667,null,[],{}],"d":"x","e":0.10000000000000001,"f":-7})");
    EXPECT_EQ(written([](Writer& out) { out.beginArray().endArray(); }), "[]");
    EXPECT_EQ(written([](Writer& out) { out.integer(-3); }), "-3");
}

TEST(JsonWriter, StringsEscaped)
{
    const std::array<std::pair<std::string, std::string>, 5> cases = {{
        {"plain", R"("plain")"},
        {R"(a "quote" and a \)", R"("a \"quote\" and a \\")"},
        {"two\nlines", R"("two\nlines")"},
        {std::string("tab\tand\x01"), R"("tab\u0009and\u0001")"},
        // UTF-8 as it is.
        {"1 \u2212 A", "\"1 \u2212 A\""},
    }};
    for (const auto& [text, json] : cases) {
        EXPECT_EQ(written([&text = text](Writer& out) { out.string(text.c_str()); }), json) << text;
    }
    // With a length given, only that many characters are written: 4 of the 5 in "echo\n" leave the
    // newline out.
    EXPECT_EQ(written([](Writer& out) { out.string("echo\n", 4); }), R"("echo")");
}

TEST(JsonWriter, ABufferThatRunsOutIsCutAndSaysSo)
{
    // Eight bytes hold seven characters and the terminating zero, so the text stops after ["longe,
    // and neither the closing quote nor the bracket gets in.
    std::array<char, 8> data{};
    Buffer buffer{data.data(), data.size()};
    Writer out(buffer);
    out.beginArray().string("longer than the buffer").endArray();
    EXPECT_TRUE(buffer.overflowed);
    EXPECT_STREQ(data.data(), "[\"longe");
    // A new writer starts it again.
    Writer again(buffer);
    again.integer(1);
    EXPECT_FALSE(buffer.overflowed);
    EXPECT_STREQ(data.data(), "1");
}
