#pragma once

#include <string>
#include <vector>

namespace vantrel::cli {

// Sorts grade names (UTF-8) as the handheld's sorted grade list orders its
// entries: by UTF-16 code unit with letters compared without case (the Latin
// letters and their full-width forms), an entry after those equal to it.
void SortAsGradeList(std::vector<std::string>& grades);

}  // namespace vantrel::cli
