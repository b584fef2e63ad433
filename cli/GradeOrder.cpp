/*
 * Sorts grade names by a case-folded UTF-16 key computed once per name.
 */
#include "cli/GradeOrder.h"

#include <algorithm>
#include <utility>

#include "platform/text/Cp932.h"

namespace vantrel::cli {
namespace {

// Folding goes to lower case, which also places the signs between the cases: '_' (0x5F) sorts
// before 'A', compared as 'a' (0x61).
char16_t Folded(char16_t unit) {
  if (unit >= u'A' && unit <= u'Z') return static_cast<char16_t>(unit - u'A' + u'a');
  if (unit >= u'\uFF21' && unit <= u'\uFF3A') return static_cast<char16_t>(unit - 0xFF21 + 0xFF41);
  return unit;
}

std::u16string FoldedUnits(const std::string& utf8) {
  // A name that does not convert gets an empty key and sorts first.
  std::u16string units = text::Utf8ToUtf16(utf8).value_or(std::u16string());
  for (char16_t& unit : units) unit = Folded(unit);
  return units;
}

}  // namespace

void SortAsGradeList(std::vector<std::string>& grades) {
  std::vector<std::pair<std::u16string, std::string>> keyed;
  keyed.reserve(grades.size());
  for (std::string& grade : grades) keyed.emplace_back(FoldedUnits(grade), std::move(grade));
  // Stable, so "ab" and "AB" keep their incoming order.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < grades.size(); ++i) grades[i] = std::move(keyed[i].second);
}

}  // namespace vantrel::cli
