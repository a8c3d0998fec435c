// Prints the program's blend pairs as JSON, [{"key":"1","echo":"1 - ..."}],
// for the page's buttons: built for Node and run when the page is made, so
// the buttons come from the table the program itself selects from.

#include <cstdio>
#include <cstring>

#include "core/blend_pairs.h"
#include "json/json_writer.h"

int main()
{
    tintpair::json::Writer out(stdout);
    out.beginArray();
    for (const tintpair::BlendPair& pair : tintpair::kBlendPairs) {
        const char key[] = {static_cast<char>(pair.key), '\0'};
        // The echo without its line end.
        out.beginObject().field("key", key).key("echo").string(pair.echo, std::strcspn(pair.echo, "\n")).endObject();
    }
    out.endArray();
    static_cast<void>(std::puts(""));
    return 0;
}
