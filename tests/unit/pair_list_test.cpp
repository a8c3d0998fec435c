// Every pair of the model is in each place that lists the pairs: the help
// text, the gallery's pictures, and the documents' tables and sentences. A
// pair added to the program's and the model's tables but missing from one of
// them fails here, naming the file and what it lacks.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/help_text.h"
#include "harness/blend_model.h"
#include "harness/program_text.h"

namespace {

using harness::ModelPair;

constexpr std::array<const char*, 10> kCountWords = {"no",   "one", "two",   "three", "four",
                                                     "five", "six", "seven", "eight", "nine"};

// A file that can't be opened gives an empty string, not an error, so callers check for empty
// text. Binary mode keeps line ends as they are stored.
std::string sourceText(const std::string& file)
{
    std::ifstream in(std::string(TINTPAIR_SOURCE_DIR) + "/" + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs of blanks and line ends as one blank, for sentences a line may break.
std::string asOneLine(const std::string& text)
{
    // A blank is added only when the line doesn't already end in one, so "a \n\tb" becomes "a b".
    // Blanks at the very start also shrink to one instead of vanishing.
    std::string line;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\t';
        if (!blank) {
            line += c;
        } else if (line.empty() || line.back() != ' ') {
            line += ' ';
        }
    }
    return line;
}

std::string key(const ModelPair& pair)
{
    // The braces make a string of one character; std::string has no constructor that takes a lone
    // char.
    return {pair.key};
}

std::string call(const ModelPair& pair)
{
    return "glBlendFunc (" + harness::pairName(pair) + ")";
}

std::string countWord()
{
    // The number of pairs indexes the words directly, so 4 gives "four"; from 10 on the number is
    // written in digits.
    const std::size_t n = harness::kModelPairs.size();
    return n < kCountWords.size() ? kCountWords.at(n) : std::to_string(n);
}

// "1, 2, 3 or 4"
std::string keysListed()
{
    std::string text;
    // The separator goes in front of a key, so the first has none and the last gets " or ". Two
    // pairs give "1 or 2" and a single pair just its key.
    for (std::size_t i = 0; i < harness::kModelPairs.size(); ++i) {
        if (i > 0) {
            text += i + 1 == harness::kModelPairs.size() ? " or " : ", ";
        }
        text += key(harness::kModelPairs.at(i));
    }
    return text;
}

// What a file must hold for each pair.
struct PairEntry {
    const char* file;
    const char* what;
    std::function<std::string(const ModelPair&)> text;
};

// Built on the first call and shared by reference afterwards. The texts are looked for in the
// unfolded file, so spacing and line breaks in these patterns must match the documents exactly.
const std::vector<PairEntry>& pairEntries()
{
    static const std::vector<PairEntry> entries = {
        {"README.md", "controls row", [](const ModelPair& p) { return "| `" + key(p) + "` | `" + call(p) + "`"; }},
        {"README.md", "gallery picture, left first",
         [](const ModelPair& p) { return "(docs/pair" + key(p) + "-left-first.png)"; }},
        {"README.md", "gallery picture, right first",
         [](const ModelPair& p) { return "(docs/pair" + key(p) + "-right-first.png)"; }},
        {"tintpair.1.in", "CONTROLS entry",
         [](const ModelPair& p) {
             // Manual page markup: the key in bold on one line, then a .BR line that alternates
             // bold names with roman punctuation. The line break is part of the pattern, so the
             // key and its factors must stay on neighbouring lines.
             return ".B " + key(p) + "\n.BR glBlendFunc \" (\" " + harness::factorName(p.source) + " \", \" " +
                    harness::factorName(p.destination) + " )";
         }},
        {"windows/README.txt", "controls line", [](const ModelPair& p) { return "  " + key(p) + "   " + call(p); }},
    };
    return entries;
}

// What a file must say of all the pairs together, blanks and line ends as one.
struct AllPairsEntry {
    const char* file;
    const char* what;
    std::string text;
};

// The ranges name only the first and last key, so they describe the table properly only while the
// model lists its keys in order and without gaps.
std::vector<AllPairsEntry> allPairsEntries()
{
    const std::string first = key(harness::kModelPairs.front());
    const std::string last = key(harness::kModelPairs.back());
    const char* metainfo = "data/org.example.tintpair.metainfo.xml.in";
    return {
        {"README.md", "count of pairs", "one of " + countWord() + " `glBlendFunc` pairs"},
        {"tintpair.1.in", "range of keys", ".BR " + first + " \" to \" " + last},
        {"packaging/description", "range of keys", "keys " + first + " to " + last},
        {"packaging/description", "count of pairs", "one of " + countWord() + " glBlendFunc pairs"},
        {metainfo, "list of keys", "press " + keysListed() + " to choose"},
        {metainfo, "count of pairs", "one of " + countWord() + " glBlendFunc pairs"},
    };
}

TEST(PairList, EveryPairIsInTheHelpText)
{
    for (const ModelPair& pair : harness::kModelPairs) {
        bool found = false;
        for (const char* line : tintpair::kHelpLines) {
            // Compares whole lines, line end included; an echo that is merely part of a longer
            // help line doesn't count.
            found = found || harness::echoOf(pair) == line;
        }
        EXPECT_TRUE(found) << "core/blend_pairs.h: no echo for pair " << pair.key << " in the help text: wanted \""
                           << harness::echoOf(pair) << "\"";
    }
}

TEST(PairList, EveryPairHasItsGalleryPictures)
{
    for (const ModelPair& pair : harness::kModelPairs) {
        for (const char* order : {"left-first", "right-first"}) {
            const std::string file = "docs/pair" + key(pair) + "-" + order + ".png";
            // Checks that the picture exists and isn't empty; what it shows is not compared with
            // the model.
            EXPECT_FALSE(sourceText(file).empty())
                << file << ": no picture of pair " << pair.key << " (scripts/gallery takes it)";
        }
    }
}

TEST(PairList, EveryDocumentListsEveryPair)
{
    for (const PairEntry& entry : pairEntries()) {
        const std::string text = sourceText(entry.file);
        // Fatal, so a missing document is reported once instead of as a missing entry for each
        // pair.
        ASSERT_FALSE(text.empty()) << entry.file << ": not found";
        for (const ModelPair& pair : harness::kModelPairs) {
            EXPECT_TRUE(text.find(entry.text(pair)) != std::string::npos)
                << entry.file << ": no " << entry.what << " for pair " << pair.key << ": wanted \"" << entry.text(pair)
                << "\"";
        }
    }
    for (const AllPairsEntry& entry : allPairsEntries()) {
        // Only the document is folded, so the wanted texts must themselves be written with single
        // blanks.
        const std::string text = asOneLine(sourceText(entry.file));
        ASSERT_FALSE(text.empty()) << entry.file << ": not found";
        EXPECT_TRUE(text.find(entry.text) != std::string::npos)
            << entry.file << ": its " << entry.what << " is not the pair table's: wanted \"" << entry.text << "\"";
    }
}

}  // namespace
