#include "harness/program_text.h"

namespace harness {

std::size_t countHelpTexts(const std::string& output)
{
    std::size_t n = 0;
    for (std::size_t at = output.find(kHelpMark); at != std::string::npos;
         at = output.find(kHelpMark, at + kHelpMark.size())) {
        ++n;
    }
    return n;
}

}  // namespace harness
