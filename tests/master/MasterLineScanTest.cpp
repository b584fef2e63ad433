// The master reader's byte scans against a byte-by-byte reading of the same
// text, around the 16- and 64-byte blocks they work in.
#include "master/file/MasterLineScan.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace vantrel::master_scan {
namespace {

std::size_t PlainLineEnds(const std::string& text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') ++count;
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) ++count;
  }
  return count;
}

std::vector<std::size_t> PlainSpecials(const std::string& text) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ',' || text[i] == '\n' || text[i] == '\r') found.push_back(i);
  }
  return found;
}

std::vector<std::size_t> ScannedSpecials(const std::string& text) {
  SpecialBytes specials(text);
  const char* const end = text.data() + text.size();
  std::vector<std::size_t> found;
  for (const char* p = specials.Next(); p != end; p = specials.Next())
    found.push_back(static_cast<std::size_t>(p - text.data()));
  EXPECT_EQ(specials.Next(), end);  // and it stays at the end
  return found;
}

// A CRLF split by a block boundary counts once; a CR at the very end counts.
TEST(MasterLineScanTest, CountsEachLineEndOnceWhereverBlocksSplitIt) {
  for (const std::size_t at : {0u, 1u, 14u, 15u, 16u, 17u, 31u, 63u, 64u, 255u * 16 - 1, 4095u}) {
    for (const std::string end : {"\r\n", "\r", "\n", "\n\r", "\r\r\n"}) {
      std::string text(at, 'x');
      text += end;
      text += std::string(40, 'y');
      SCOPED_TRACE(testing::Message() << "at " << at << " " << testing::PrintToString(end));
      EXPECT_EQ(CountLineEnds(text), PlainLineEnds(text));
      text.resize(at + end.size());  // the end as the text's last bytes
      EXPECT_EQ(CountLineEnds(text), PlainLineEnds(text));
    }
  }
  EXPECT_EQ(CountLineEnds(""), 0u);
}

TEST(MasterLineScanTest, FindsWhatAPlainScanFindsOnRandomTexts) {
  std::mt19937 random(6400);
  const std::string alphabet = ",,\r\n\r\nab \x82\xa0";
  for (int round = 0; round < 400; ++round) {
    // Lengths around whole blocks, and long runs, with and without specials.
    const std::size_t length = round % 4 == 0 ? 64 * (round % 9) + round % 3 : random() % 700;
    const bool sparse = round % 3 == 0;
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
      text += sparse && random() % 50 != 0 ? 'z' : alphabet[random() % alphabet.size()];
    }
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_EQ(ScannedSpecials(text), PlainSpecials(text));
    EXPECT_EQ(CountLineEnds(text), PlainLineEnds(text));
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace vantrel::master_scan
