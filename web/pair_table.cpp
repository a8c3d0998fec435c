// Prints the program's blend pairs as JSON, [{"key":"1","echo":"1 - ..."}],
// for the page's buttons: built for Node and run when the page is made, so
// the buttons come from the table the program itself selects from.

#include <cstdio>

#include "core/blend_pairs.h"

namespace {

// Text as a JSON string's content; the echo's line end is left out.
void printJsonText(const char* text)
{
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\n') {
            continue;
        }
        if (*c == '"' || *c == '\\') {
            static_cast<void>(std::putchar('\\'));
        }
        static_cast<void>(std::putchar(*c));
    }
}

}  // namespace

int main()
{
    const char* separator = "";
    static_cast<void>(std::printf("["));
    for (const tintpair::BlendPair& pair : tintpair::kBlendPairs) {
        static_cast<void>(std::printf(R"(%s{"key":")", separator));
        const char key[] = {static_cast<char>(pair.key), '\0'};
        printJsonText(key);
        static_cast<void>(std::printf(R"(","echo":")"));
        printJsonText(pair.echo);
        static_cast<void>(std::printf("\"}"));
        separator = ",";
    }
    static_cast<void>(std::printf("]\n"));
    return 0;
}
