#include "cli/BatchRequests.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace vantrel::cli {
namespace {

constexpr DimensionBounds kBuiltInBounds{10.0f, 10000.0f};
const std::string kHeader(kBatchHeader);

// "一般構造用" in UTF-8 and in Shift-JIS, where "構" ends in a backslash byte.
const std::string kJapaneseUtf8 = "一般構造用";
const std::string kJapaneseSjis = "\x88\xea\x94\xca\x8d\x5c\x91\xa2\x97\x70";

// One line per entry: "LINE grade=BYTES" for a request, "LINE ! PROBLEM" for
// a refused line.
std::vector<std::string> Summary(const BatchFile& batch) {
  std::vector<std::string> lines;
  if (!batch.error.empty()) lines.push_back("error " + batch.error);
  for (const BatchEntry& entry : batch.entries) {
    const std::string number = std::to_string(entry.lineNumber);
    lines.push_back(entry.request ? number + " grade=" + entry.request->grade
                                  : number + " ! " + entry.problem);
  }
  return lines;
}

struct Case {
  const char* name;
  std::string bytes;
  std::vector<std::string> expected;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::string Line(const std::string& grade, const std::string& rest = "20,100,200,0,1,0,0") {
  return grade + "," + rest;
}

const Case kCases[] = {
    // A stray byte spoils its own line only: the UTF-8 line before it and the
    // Shift-JIS line after it still read.
    {"EncodingIsDecidedPerLine",
     kHeader + "\n" + Line(kJapaneseUtf8) + "\n" +
         Line("SS\xFF"
              "400") +
         "\n" + Line(kJapaneseSjis) + "\n" + Line("SS400") + "\n",
     {"2 grade=" + kJapaneseSjis, "3 ! grade: the text is not valid Shift-JIS (CP932)",
      "4 grade=" + kJapaneseSjis, "5 grade=SS400"}},
    {"AByteOrderMarkMakesEveryLineUtf8",
     "\xEF\xBB\xBF" + kHeader + "\r\n" + Line(kJapaneseSjis) + "\r\n" + Line(kJapaneseUtf8) +
         "\r\n",
     {"2 ! the line is not valid UTF-8 (the file starts with a UTF-8 byte order mark)",
      "3 grade=" + kJapaneseSjis}},
    // Any run of CR and LF ends a line; line numbers count the line feeds, or
    // the carriage returns of a run without one.
    {"AnyRunOfLineEndsEndsALine",
     kHeader + "\r\r\n" + Line("A") + "\r\r\n" + Line("B") + "\r" + Line("C") + "\n\r\n\n" +
         Line("D") + "\r\r" + Line("E") + "\n\r" + Line("F") + "\r\n\r\n",
     {"2 grade=A", "3 grade=B", "4 grade=C", "7 grade=D", "9 grade=E", "10 grade=F"}},
    {"BlankLinesAreSkippedButCounted", kHeader + "\n \t\n\n" + Line("A") + "\n", {"4 grade=A"}},
    // Trailing spaces leave the grade as the master reader leaves them;
    // leading spaces stay.
    {"GradesLoseTrailingSpaces",
     kHeader + "\n" + Line("SS400   ") + "\n" + Line(" SS400") + "\n" + Line("   ") + "\n" +
         Line(kJapaneseSjis + "  ") + "\n",
     {"2 grade=SS400", "3 grade= SS400", "4 ! 鋼種を選択してください", "5 grade=" + kJapaneseSjis}},
    // A 16-byte grade followed by spaces is still within the field's limit.
    {"TrailingSpacesDoNotCountAgainstTheLimit",
     kHeader + "\n" + Line("ABCDEFGHIJKLMNOP  ") + "\n",
     {"2 grade=ABCDEFGHIJKLMNOP"}},
    {"ControlCharactersAreShownEscaped",
     kHeader + "\n" + Line("SS400", "20,100,200,0,1,0,\x1b[31m1") + "\n" +
         Line("SS400", "20,100,200,0,1,\t0\x7f,0") + "\n" + Line("\xc3\xa9\x1b") + "\n",
     {"2 ! division: '\\x1b[31m1' must be 0 (allowed) or 1 (not allowed)",
      "3 ! rotation: '\\t0\\x7f' must be 0 (allowed) or 1 (not allowed)",
      "4 ! grade: \"\xc3\xa9\\x1b\" has characters that a Shift-JIS (CP932) master cannot hold"}},
    {"TheHeaderComesFirst",
     "\r\n" + kHeader + "\r\n" + Line("A") + "\r\n",
     {"error the first line must be the header " + kHeader}},
    {"AFileOfTheHeaderAloneHasNoEntries", kHeader + "\r\r\n\r\n", {}},
};

class BatchRequestsTest : public testing::TestWithParam<Case> {};

TEST_P(BatchRequestsTest, ReadsEachLine) {
  EXPECT_EQ(Summary(ReadBatchRequests(GetParam().bytes, kBuiltInBounds)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Files, BatchRequestsTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What each line shows in the output: its own text in UTF-8, whichever
// encoding it came in.
TEST(BatchRequests, EachLineKeepsItsTextInUtf8) {
  const BatchFile batch = ReadBatchRequests(kHeader + "\n" + Line(kJapaneseSjis) + "\r\r\n" +
                                                Line(kJapaneseUtf8) + "\n" +
                                                Line("SS\xFF"
                                                     "400") +
                                                "\n",
                                            kBuiltInBounds);
  ASSERT_EQ(batch.entries.size(), 3u);
  EXPECT_EQ(batch.entries[0].text, Line(kJapaneseUtf8));
  EXPECT_EQ(batch.entries[1].text, Line(kJapaneseUtf8));
  EXPECT_EQ(batch.entries[2].text, Line("SS\xEF\xBF\xBD"
                                        "400"));
}

TEST(BatchRequests, NumbersLinesAsInTheFileAndSkipsBlankOnes) {
  const BatchFile batch = ReadBatchRequests(
      "\xEF\xBB\xBFgrade,thickness,width,length,allowance,quantity,rotation,division\r\n"
      "\r\n"
      "\"SS400\",20,100,200,0,1,0,0\r\n"
      "  \r\n"
      "SS400, 20 ,100,200,0,2,1,1",  // no line end at the end of the file
      {10.0f, 10000.0f});
  ASSERT_EQ(batch.error, "");
  ASSERT_EQ(batch.entries.size(), 2u);
  EXPECT_EQ(batch.entries[0].lineNumber, 3u);
  EXPECT_EQ(batch.entries[0].text, "\"SS400\",20,100,200,0,1,0,0");
  ASSERT_TRUE(batch.entries[0].request);
  EXPECT_EQ(batch.entries[0].request->grade, "SS400");
  EXPECT_EQ(batch.entries[1].lineNumber, 5u);
  ASSERT_TRUE(batch.entries[1].request) << batch.entries[1].problem;
  EXPECT_EQ(batch.entries[1].request->quantity, 2);
  EXPECT_EQ(batch.entries[1].request->equalDivision, 1);
}

TEST(BatchRequests, ShiftJisGradeKeepsItsBytes) {
  const std::string grade = "\x88\xea\x94\xca\x8d\x5c\x91\xa2\x97\x70";  // 一般構造用
  const BatchFile batch = ReadBatchRequests(
      std::string(kBatchHeader) + "\n" + grade + ",20,100,200,0,1,0,0\n\x81,20,100,200,0,1,0,0\n",
      {10.0f, 10000.0f});
  ASSERT_EQ(batch.entries.size(), 2u);
  ASSERT_TRUE(batch.entries[0].request);
  EXPECT_EQ(batch.entries[0].request->grade, grade);
  EXPECT_EQ(batch.entries[0].text, "一般構造用,20,100,200,0,1,0,0");
  EXPECT_FALSE(batch.entries[1].request);  // a lone lead byte is no Shift-JIS text
}

}  // namespace
}  // namespace vantrel::cli

namespace vantrel::cli {
namespace {

// A request as "GRADE T W L A Q R D", or "! PROBLEM", or "error ERROR" for the file.
std::vector<std::string> Requests(const BatchFile& batch) {
  std::vector<std::string> lines;
  if (!batch.error.empty()) lines.push_back("error " + batch.error);
  for (const BatchEntry& entry : batch.entries) {
    if (!entry.request) {
      lines.push_back("! " + entry.problem);
      continue;
    }
    const CutRequest& r = *entry.request;
    std::ostringstream line;
    line << r.grade << ' ' << r.thickness << ' ' << r.width << ' ' << r.productLength << ' '
         << r.machiningAllowance << ' ' << r.quantity << ' ' << r.rotation << ' '
         << r.equalDivision;
    lines.push_back(line.str());
  }
  return lines;
}

TEST(BatchRequests, TheHeaderMapsColumnsByNameAndLeftOutOnesTakeTheDefaults) {
  const std::string columns =
      "; the columns are " + std::string(kBatchHeader) + " in any order, the last four optional";
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> expected;
  } cases[] = {
      {"any order",
       "length,Width, GRADE ,thickness,quantity\n200,100,S45C,20,3\n",
       {"S45C 20 100 200 0 3 0 0"}},
      {"only the four needed",
       "grade,thickness,width,length\r\nSS400,20,100,200\r\n",
       {"SS400 20 100 200 0 1 0 0"}},
      {"choices in words",
       "grade,thickness,width,length,rotation,division\n"
       "A,20,100,200,TRUE,false\nA,20,100,200,no, Yes \nA,20,100,200,可,不可\n"
       "A,20,100,200,1,0\nA,20,100,200,maybe,0\n",
       {"A 20 100 200 0 1 0 1", "A 20 100 200 0 1 1 0", "A 20 100 200 0 1 0 1",
        "A 20 100 200 0 1 1 0", "! rotation: 'maybe' must be 0 (allowed) or 1 (not allowed)"}},
      {"a line of another field count",
       "grade,thickness,width,length\nA,20,100,200,0\n",
       {"! expected 4 fields, found 5"}},
      {"an unknown column",
       "grade,thickness,width,length,quantty\n",
       {"error the header names an unknown column 'quantty'" + columns}},
      {"a column twice",
       "grade,thickness,width,length,Grade\n",
       {"error the header names the column grade twice"}},
      {"a needed column left out",
       "grade,thickness,length,quantity\n",
       {"error the header lacks the column width" + columns}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Requests(ReadBatchRequests(c.bytes, kBuiltInBounds)), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace vantrel::cli
