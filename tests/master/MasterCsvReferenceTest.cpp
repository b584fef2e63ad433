// The master reader against the straightforward reader it replaced, kept here
// as the reference: on random masters both give the same records, grades,
// problems and warnings.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/NumberText.h"
#include "master/file/MasterCsv.h"
#include "platform/text/Cp932.h"

namespace vantrel {
namespace {

constexpr std::size_t kFieldCount = 5;
constexpr std::size_t kFileGradeBytes = 16;

std::string_view TrimTrailingSpaces(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

std::int32_t ParseShape(std::string_view text) { return number::ReadInteger(text, 10).value_or(0); }

float ParseDimension(std::string_view text) {
  constexpr float kMax = std::numeric_limits<float>::max();
  return std::clamp(number::ReadReal(text).value_or(0.0f), -kMax, kMax);
}

std::string_view FieldText(std::string_view field, std::size_t maxBytes, bool* cut) {
  const std::string_view kept = text::TruncateCp932(field, maxBytes);
  *cut = field.find_first_not_of(' ', kept.size()) != std::string_view::npos;
  return TrimTrailingSpaces(kept);
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

MasterReadResult ReferenceReadMasterCsv(std::string_view bytes) {
  MasterReadResult result;

  // A record needs four commas, so this bounds the records without reserving
  // a million of them for a file of blank lines.
  std::size_t lineFeeds = 0;
  std::size_t commas = 0;
  for (const char c : bytes) {
    lineFeeds += c == '\n';
    commas += c == ',';
  }
  result.records.reserve(std::min(lineFeeds + 1, commas / (kFieldCount - 1)));

  // Views into `bytes`, which outlives the read.
  std::unordered_set<std::string_view> knownGrades;

  std::size_t lineNumber = 0;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // A line ends at LF, CRLF or a lone CR, and every field with it: a short
    // line never reaches into the next one.
    std::size_t end = pos;
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    const std::string_view line = bytes.substr(pos, end - pos);
    pos = end + 1;
    if (end < bytes.size() && bytes[end] == '\r' && pos < bytes.size() && bytes[pos] == '\n') {
      ++pos;
    }
    ++lineNumber;

    if (IsBlank(line)) continue;

    std::array<std::string_view, kFieldCount> fields;
    std::size_t fieldCount = 0;
    std::size_t start = 0;
    bool extraFields = false;
    while (fieldCount < kFieldCount) {
      const std::size_t comma = line.find(',', start);
      fields[fieldCount++] = line.substr(
          start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
      if (comma == std::string_view::npos) break;
      start = comma + 1;
      // Trailing commas, as spreadsheets leave them, hold nothing to lose.
      if (fieldCount == kFieldCount) {
        extraFields = line.find_first_not_of(", ", start) != std::string_view::npos;
      }
    }
    if (fieldCount < kFieldCount) {
      result.problems.push_back(
          {lineNumber, "項目が足りません（5項目のうち" + std::to_string(fieldCount) + "項目）"});
      continue;
    }

    bool codeCut = false;
    bool gradeCut = false;
    const std::string_view code = FieldText(fields[0], MaterialRecord::kProductCodeBytes, &codeCut);
    const std::string_view grade = FieldText(fields[1], kFileGradeBytes, &gradeCut);
    if (codeCut) {
      result.warnings.push_back({lineNumber, "商品コードが24バイトを超えるため切り詰めました"});
    }
    if (gradeCut) {
      result.warnings.push_back({lineNumber, "鋼種が16バイトを超えるため切り詰めました"});
    }
    if (extraFields) {
      result.warnings.push_back({lineNumber, "6項目目以降を無視しました"});
    }

    MaterialRecord& record = result.records.emplace_back();
    record.productCode.assign(code);
    record.grade.assign(grade);
    record.shape = ParseShape(fields[2]);
    record.thickness = ParseDimension(fields[3]);
    record.width = ParseDimension(fields[4]);

    if (knownGrades.insert(grade).second) result.grades.emplace_back(grade);
  }
  return result;
}

// Pieces that random lines are made of: the writer's own forms, and what hand
// edits and other programs leave (short and long fields, double-byte text cut
// at the width, signs, exponents, blanks, stray line ends).
constexpr std::array<std::string_view, 22> kTexts = {
    "",
    " ",
    "P-100",
    "P-100                   ",
    "SS400",
    "SS400           ",
    "\x88\xea\x94\xca\x8d\x5c\x91\xa2\x97\x70",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0",
    "  lead",
    "tab\t",
    "A\"B",
    "x",
    "12345678901234567",
    "\x81",
    "a b c",
    "\xff\xfe",
    "SUS420J2",
    "       ",
    "\x82",
    "0",
    "long long long code text",
};
constexpr std::array<std::string_view, 30> kNumbers = {
    "20.0",
    "5.0",
    "137.5",
    "999.9",
    "0.0",
    "3",
    "",
    " 7",
    "-2.5",
    "+4.5",
    "1e3",
    "2.5e-1",
    "abc",
    ".5",
    "7.",
    ".",
    "12345678",
    "0x10",
    "1.25",
    "0.05",
    "  20.3",
    "20.0 ",
    "-0",
    "1e40",
    "-1e40",
    "99999999999999999",
    "3.14159265358979",
    "1.2.3",
    "9",
    "12",
};
constexpr std::array<std::string_view, 6> kLineEnds = {"\r\n", "\n", "\r", "\r\n", "\r\n", ""};

std::string RandomMaster(std::mt19937& random, std::size_t lines) {
  const auto pick = [&](const auto& table) {
    return table[std::uniform_int_distribution<std::size_t>(0, table.size() - 1)(random)];
  };
  std::uniform_int_distribution<int> roll(0, 99);
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) {
    const int kind = roll(random);
    if (kind < 5) {
      text += pick(std::array<std::string_view, 4>{"", " ", "\t \t", ","});
    } else {
      // Mostly five fields, sometimes fewer or more.
      const int fields = kind < 80 ? 5 : 1 + roll(random) % 8;
      for (int f = 0; f < fields; ++f) {
        if (f > 0) text += ',';
        text += f < 2 || f >= 5 ? pick(kTexts) : pick(kNumbers);
      }
    }
    text += i + 1 == lines ? pick(kLineEnds) : pick(std::span(kLineEnds).first<5>());
  }
  return text;
}

void ExpectSameLines(const std::vector<MasterLineProblem>& actual,
                     const std::vector<MasterLineProblem>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].lineNumber, expected[i].lineNumber);
    EXPECT_EQ(actual[i].reason, expected[i].reason);
  }
}

TEST(MasterCsvReferenceTest, RandomMastersReadAsTheReferenceReadsThem) {
  std::mt19937 random(1400);
  for (int round = 0; round < 300; ++round) {
    const std::string master = RandomMaster(random, 1 + round % 60);
    SCOPED_TRACE(master);
    const MasterReadResult actual = ReadMasterCsv(master);
    const MasterReadResult expected = ReferenceReadMasterCsv(master);
    ASSERT_EQ(actual.records.size(), expected.records.size());
    for (std::size_t i = 0; i < actual.records.size(); ++i) {
      const MaterialRecord& a = actual.records[i];
      const MaterialRecord& e = expected.records[i];
      EXPECT_EQ(a.productCode.view(), e.productCode.view()) << "record " << i;
      EXPECT_EQ(a.grade.view(), e.grade.view()) << "record " << i;
      EXPECT_EQ(a.shape, e.shape) << "record " << i;
      // Bit for bit: the same float, not just an equal one.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(a.thickness),
                std::bit_cast<std::uint32_t>(e.thickness))
          << "record " << i;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(a.width), std::bit_cast<std::uint32_t>(e.width))
          << "record " << i;
    }
    EXPECT_EQ(actual.grades, expected.grades);
    ExpectSameLines(actual.problems, expected.problems);
    ExpectSameLines(actual.warnings, expected.warnings);
    if (HasFailure()) return;
  }
}

// Dimensions in the writer's own form ("%3.1f") are read a word at a time, and
// their tenths multiplied by 0.1 rather than divided by 10: every length that
// way is read, the last line without its end, and lines so short at the
// start of the text that the word would reach before it.
TEST(MasterCsvReferenceTest, WriterFormDimensionsReadAsTheReferenceReadsThem) {
  std::string master = "a,b,1,4.5,1.0\r,,,0.0,9.9\n";
  for (std::uint32_t tenths = 0; tenths < 12'000; tenths += 7) {
    const std::string value = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    master += "C" + std::to_string(tenths) + ",SS400,3," + value + "," + value + "\r\n";
  }
  for (const char* value : {"999999.9", "1000000.0", "123456.7", "0.5", "00.5", "9999999.9",
                            "12345678.9", "1.5.5", "1.", "12.34", "-1.5", "1 .5", "1/.5"})
    master += std::string("D,SS400,3,") + value + "," + value + "\n";
  master += "E,SS400,3,20.0,137.5";
  const MasterReadResult actual = ReadMasterCsv(master);
  const MasterReadResult expected = ReferenceReadMasterCsv(master);
  ASSERT_EQ(actual.records.size(), expected.records.size());
  for (std::size_t i = 0; i < actual.records.size(); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(actual.records[i].thickness),
              std::bit_cast<std::uint32_t>(expected.records[i].thickness))
        << "record " << i;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(actual.records[i].width),
              std::bit_cast<std::uint32_t>(expected.records[i].width))
        << "record " << i;
  }
}

// The reader's shortcut for the writer's form rests on this: below 10^7
// tenths, multiplying by 0.1 gives the float that dividing by 10 gives.
TEST(MasterCsvReferenceTest, TenthsTimesOneTenthIsTheQuotientByTen) {
  for (std::uint32_t tenths = 0; tenths < 10'000'000; ++tenths) {
    const auto product = static_cast<float>(static_cast<double>(tenths) * 0.1);
    const auto quotient = static_cast<float>(static_cast<double>(tenths) / 10.0);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(product), std::bit_cast<std::uint32_t>(quotient))
        << tenths;
  }
}

}  // namespace
}  // namespace vantrel
