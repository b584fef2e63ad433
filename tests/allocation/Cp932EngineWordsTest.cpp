#include "allocation/Cp932EngineWords.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/text/Cp932.h"

namespace vantrel {
namespace {

std::vector<std::string> AllWords(const EngineWords& words) {
  std::vector<std::string> all = {words.squareBar, words.plate};
  all.insert(all.end(), words.methods.begin(), words.methods.end());
  return all;
}

// The fixed bytes are the converter's CP932 for each UTF-8 word, so the master's
// rows read as they did when the words were converted at start, and no host
// needs an answer to a conversion that fails.
TEST(Cp932EngineWords, AreTheUtf8WordsConvertedToCp932) {
  const std::vector<std::string> utf8 = AllWords(EngineWords::InUtf8());
  const std::vector<std::string> cp932 = AllWords(Cp932EngineWords());
  ASSERT_EQ(cp932.size(), utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i)
    EXPECT_EQ(std::optional<std::string>(cp932[i]), text::Utf8ToCp932(utf8[i])) << utf8[i];
}

}  // namespace
}  // namespace vantrel
