/*
 * Builds the console text expected from the program and counts help texts in its output. The help
 * reuses echoOf for each pair, so both share one wording, in the order of kModelPairs.
 */
#include "harness/program_text.h"

namespace harness {

std::string echoOf(const ModelPair& pair)
{
    return std::string(1, pair.key) + " - glBlendFunc (" + pairName(pair) + ")\n";
}

std::string echoOf(char pairKey)
{
    return echoOf(blendPairForKey(pairKey));
}

std::string helpText()
{
    std::string text =
        "\n" + kHelpMark + "Mouse drag in right part - right triangle alpha\n" + "T - Switch the order of triangles\n";
    for (const ModelPair& pair : kModelPairs) {
        text += echoOf(pair);
    }
    return text;
}

std::size_t countHelpTexts(const std::string& output)
{
    std::size_t n = 0;
    // Each search resumes just past the last mark, so no mark is counted twice.
    for (std::size_t at = output.find(kHelpMark); at != std::string::npos;
         at = output.find(kHelpMark, at + kHelpMark.size())) {
        ++n;
    }
    return n;
}

}  // namespace harness
