#include "master/file/MasterCsv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/MaterialRecords.h"
#include "support/TempDir.h"

namespace vantrel {

// Readable failures: texts as escaped bytes, fields in file order.
void PrintTo(const MaterialRecord& r, std::ostream* os) {
  *os << "{" << testing::PrintToString(std::string(r.productCode.view())) << ", "
      << testing::PrintToString(std::string(r.grade.view())) << ", " << r.shape << ", "
      << r.thickness << ", " << r.width << "}";
}

namespace {

using test::Material;  // arguments in file order: code, grade, shape, thickness, width

// The line printf makes of the record with the file's format.
std::string PrintfLine(const MaterialRecord& r) {
  const std::string code(r.productCode.view());
  const std::string grade(r.grade.view());
  char line[256];
  std::snprintf(line, sizeof line, "%-24.24s,%-16.16s,%1d,%3.1f,%3.1f\r\n", code.c_str(),
                grade.c_str(), r.shape, static_cast<double>(r.thickness),
                static_cast<double>(r.width));
  return line;
}

std::vector<std::size_t> Lines(const std::vector<MasterLineProblem>& problems) {
  std::vector<std::size_t> lines;
  for (const MasterLineProblem& p : problems) lines.push_back(p.lineNumber);
  return lines;
}

TEST(MasterCsvWriteTest, WritesTheFixedLayout) {
  const MaterialRecord records[] = {
      Material("AB-100", "SS400", ShapeCode::Plate, 12.5f, 100.0f),
      Material("", "SS400", ShapeCode::Plate, 1.0f, 1.0f),  // no code: not written
      Material("123456789012345678901234", "1234567890123456", 2, 999.9f, 5.0f),
      Material("\x8D\x7C", "ABCDEFGHIJKLMNO\x8D\x7C", 1, 0.0f, -1.0f),  // grade cut at 16 bytes
  };
  EXPECT_EQ(WriteMasterCsv(records),
            "AB-100                  ,SS400           ,3,12.5,100.0\r\n"
            "123456789012345678901234,1234567890123456,2,999.9,5.0\r\n"
            "\x8D\x7C                      ,ABCDEFGHIJKLMNO\x8D,1,0.0,-1.0\r\n");
}

TEST(MasterCsvWriteTest, MatchesPrintfForTheNumbers) {
  // Values on and near the rounding edges of one decimal, and the ones too
  // wide for the minimum widths.
  const float dimensions[] = {0.0f,      -0.0f,       0.05f,   0.25f,   0.35f,    0.45f,  2.5f,
                              12.25f,    12.35f,      999.95f, -0.04f,  -12.345f, 1e-7f,  123456.7f,
                              -12345.6f, 16777216.0f, 3.4e38f, FLT_MAX, -FLT_MAX, FLT_MIN};
  const std::int32_t shapes[] = {0, 1, 5, 9, 10, -1, INT32_MAX, INT32_MIN};
  std::vector<MaterialRecord> records;
  for (const float d : dimensions) {
    for (const std::int32_t shape : shapes) records.push_back(Material("C", "G", shape, d, -d));
  }
  std::string expected;
  for (const MaterialRecord& r : records) expected += PrintfLine(r);
  EXPECT_EQ(WriteMasterCsv(records), expected);
}

// The file written piece by piece holds the same text, also when whole pieces
// of records without a code write nothing.
TEST(MasterCsvWriteTest, FileHoldsTheSameTextAsTheWholeText) {
  std::vector<MaterialRecord> records(20000);
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i >= 5000 && i < 15000) continue;  // no code: more than a piece long
    records[i].productCode.assign("P-" + std::to_string(i));
    records[i].grade.assign("SS400");
    records[i].shape = 3;
    records[i].thickness = static_cast<float>(i % 300) / 10.0f;
    records[i].width = 100.0f;
  }
  const test::TempDir dir;
  const std::filesystem::path path = dir / "master.csv";
  std::string error;
  ASSERT_TRUE(WriteMasterFile(path, records, &error)) << error;
  const std::string written = test::TempDir::Read(path);
  EXPECT_EQ(written, WriteMasterCsv(records));
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 10000);
}

TEST(MasterCsvWriteTest, WritesNothingWithoutCodes) {
  EXPECT_EQ(WriteMasterCsv({}), "");
  const MaterialRecord records[] = {Material("", "SS400", 3, 1.0f, 2.0f),
                                    Material("", "", 0, 0, 0)};
  EXPECT_EQ(WriteMasterCsv(records), "");
}

TEST(MasterCsvRoundTripTest, ReadsBackWhatItWrote) {
  struct Case {
    MaterialRecord written;
    MaterialRecord read;
  };
  const Case cases[] = {
      {Material("AB-100", "SS400", 3, 12.5f, 100.0f),
       Material("AB-100", "SS400", 3, 12.5f, 100.0f)},
      // Trailing spaces go, leading spaces stay.
      {Material("  AB  ", " SS400  ", 2, 5.0f, 5.0f), Material("  AB", " SS400", 2, 5.0f, 5.0f)},
      // Full widths are kept whole; an 18-byte grade keeps 16 bytes.
      {Material("123456789012345678901234", "123456789012345678", 3, 1.0f, 2.0f),
       Material("123456789012345678901234", "1234567890123456", 3, 1.0f, 2.0f)},
      // One decimal, rounded when written.
      {Material("R", "S45C", 1, 12.34f, 99.96f), Material("R", "S45C", 1, 12.3f, 100.0f)},
      // Shapes and dimensions wider than the minimum widths read back whole.
      {Material("W", "G", 10, 123456.7f, -12345.6f), Material("W", "G", 10, 123456.7f, -12345.6f)},
      {Material("N", "G", -1, 0.0f, 0.0f), Material("N", "G", -1, 0.0f, 0.0f)},
      {Material("M", "G", INT32_MIN, FLT_MAX, -FLT_MAX),
       Material("M", "G", INT32_MIN, FLT_MAX, -FLT_MAX)},
      // CP932 text, with trail bytes that look like a backslash and a lead byte.
      {Material("\x83\x5C\x83\x81", "\x8D\x7C\x8E\xED", 2, 1.0f, 1.0f),
       Material("\x83\x5C\x83\x81", "\x8D\x7C\x8E\xED", 2, 1.0f, 1.0f)},
  };
  std::vector<MaterialRecord> written, expected;
  for (const Case& c : cases) {
    written.push_back(c.written);
    expected.push_back(c.read);
  }
  written.push_back(Material("", "GONE", 3, 1.0f, 1.0f));

  const MasterReadResult read = ReadMasterCsv(WriteMasterCsv(written));
  EXPECT_EQ(read.records, expected);
  EXPECT_TRUE(read.problems.empty());
  EXPECT_TRUE(read.warnings.empty());
}

struct ReadCase {
  const char* name;
  std::string text;
  std::vector<MaterialRecord> records;
  std::vector<std::size_t> problemLines = {};
  std::vector<std::size_t> warningLines = {};
};

TEST(MasterCsvReadTest, ReadsWhatItCanAndReportsTheRest) {
  const std::string code30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
  const ReadCase cases[] = {
      {"empty file", "", {}},
      {"blank lines", "\r\n\n   \r\n\t\n", {}},
      {"no final line feed", "A,G,1,2,3", {Material("A", "G", 1, 2, 3)}},
      {"LF lines",
       "A,G,1,2,3\nB,G,1,2,3\n",
       {Material("A", "G", 1, 2, 3), Material("B", "G", 1, 2, 3)}},
      {"CR lines",
       "A,G,1,2,3\rB,G,1,2,3\r",
       {Material("A", "G", 1, 2, 3), Material("B", "G", 1, 2, 3)}},
      {"CR CR LF",
       "A,G,1,2,3\r\r\nB,G,1,2,3\r\r\n",
       {Material("A", "G", 1, 2, 3), Material("B", "G", 1, 2, 3)}},
      {"short line keeps the next line",
       "A,G,1,2,3\r\nB,G\r\nC,G,1,2,3\r\n",
       {Material("A", "G", 1, 2, 3), Material("C", "G", 1, 2, 3)},
       {2}},
      {"lines of one to four fields",
       "x\r\nx,y\r\nx,y,1\r\nx,y,1,2\r\n\r\nD,G,1,2,3",
       {Material("D", "G", 1, 2, 3)},
       {1, 2, 3, 4}},
      {"short last line without line feed",
       "A,G,1,2,3\r\nB,G,1",
       {Material("A", "G", 1, 2, 3)},
       {2}},
      {"comma inside a code splits the field",
       "A,B,S45C,1,2,3\r\n",
       {Material("A", "B", 0, 1, 2)},
       {},
       {1}},
      {"fields after the fifth are ignored",
       "A,G,1,2,3,note,more\r\n",
       {Material("A", "G", 1, 2, 3)},
       {},
       {1}},
      {"trailing empty fields lose nothing", "A,G,1,2,3,, ,\r\n", {Material("A", "G", 1, 2, 3)}},
      {"long code keeps 24 bytes",
       code30 + ",G,1,2,3\r\n",
       {Material(code30.substr(0, 24), "G", 1, 2, 3)},
       {},
       {1}},
      {"long code is not split inside a character",
       "12345678901234567890123\x8D\x7CXYZ,G,1,2,3\r\n",
       {Material("12345678901234567890123", "G", 1, 2, 3)},
       {},
       {1}},
      {"long grade keeps 16 bytes",
       "A,1234567890123456789,1,2,3\r\n",
       {Material("A", "1234567890123456", 1, 2, 3)},
       {},
       {1}},
      {"spaces past the width lose nothing",
       "A" + std::string(40, ' ') + ",G" + std::string(30, ' ') + ",1,2,3\r\n",
       {Material("A", "G", 1, 2, 3)}},
      {"code of spaces becomes empty", "    ,G,1,2,3\r\n", {Material("", "G", 1, 2, 3)}},
      {"invalid Shift-JIS bytes kept as bytes",
       "\x81\xAD\x80,\xFF\x81,1,2,3\r\n",
       {Material("\x81\xAD\x80", "\xFF\x81", 1, 2, 3)}},
      {"lead byte before the comma", "AB\x81,G,1,2,3\r\n", {Material("AB\x81", "G", 1, 2, 3)}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MasterReadResult read = ReadMasterCsv(c.text);
    EXPECT_EQ(read.records, c.records);
    EXPECT_EQ(Lines(read.problems), c.problemLines);
    EXPECT_EQ(Lines(read.warnings), c.warningLines);
    for (const MasterLineProblem& p : read.problems) {
      EXPECT_FALSE(p.reason.empty());
      EXPECT_EQ(p.reason.find('\n'), std::string::npos);
    }
  }
}

TEST(MasterCsvReadTest, ConvertsNumbersLeniently) {
  struct Case {
    std::string_view shape;
    std::string_view dimension;
    std::int32_t shapeValue;
    float dimensionValue;
  };
  constexpr Case kCases[] = {
      {"3", "12.5", 3, 12.5f},
      {" 3", "\t 12.5", 3, 12.5f},  // leading white space
      {"+3", "+12.5", 3, 12.5f},
      {"3x", "12.5mm", 3, 12.5f},  // stops at the first other character
      {"", "", 0, 0.0f},           // nothing converted
      {"x", "abc", 0, 0.0f},
      {"-", ".", 0, 0.0f},
      {"10", "123456.7", 10, 123456.7f},
      {"-1", "-12345.6", -1, -12345.6f},
      {"12", ".5", 12, 0.5f},
      {"1.9", "5.", 1, 5.0f},
      {"0x10", "0x10", 0, 0.0f},  // no hexadecimal
      {"7", "inf", 7, 0.0f},      // no infinity or NaN
      {"7", "nan", 7, 0.0f},
      {"7", "1e2", 7, 100.0f},  // an exponent, as atof reads it
      {"7", "1e", 7, 1.0f},
      {"7", "2.5E-1x", 7, 0.25f},
      {"99999999999", "1e999", INT32_MAX, FLT_MAX},  // saturation
      {"-99999999999", "-1e999", INT32_MIN, -FLT_MAX},
      {"7", "1e-999", 7, 0.0f},
      {"7", "0.0000000000000000000000000000000000000000000000001", 7, 0.0f},
  };
  for (const Case& c : kCases) {
    const std::string line = "A,G," + std::string(c.shape) + "," + std::string(c.dimension) + "," +
                             std::string(c.dimension) + "\r\n";
    SCOPED_TRACE(line);
    const MasterReadResult read = ReadMasterCsv(line);
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0].shape, c.shapeValue);
    EXPECT_EQ(read.records[0].thickness, c.dimensionValue);
    EXPECT_EQ(read.records[0].width, c.dimensionValue);
  }
}

TEST(MasterCsvReadTest, ListsGradesInOrderOfFirstAppearance) {
  const MasterReadResult read = ReadMasterCsv(
      "A,SS400,3,1,1\r\n"
      "B,S45C ,3,1,1\r\n"
      "C,SS400   ,3,1,1\r\n"
      "bad line\r\n"
      "D,\x8D\x7C,3,1,1\r\n"
      "E,S45C,3,1,1\r\n"
      "F,,3,1,1\r\n");
  EXPECT_EQ(read.grades, (std::vector<std::string>{"SS400", "S45C", "\x8D\x7C", ""}));
}

TEST(MasterCsvReadTest, ReadsAMillionRecords) {
  constexpr int kCount = 1'000'000;
  std::vector<MaterialRecord> records;
  records.reserve(kCount);
  for (int i = 0; i < kCount; ++i) {
    records.push_back(Material("P" + std::to_string(i), i % 2 ? "SS400" : "S45C", 2 + i % 2,
                               static_cast<float>(i % 1000) + 0.5f, 100.0f));
  }
  const MasterReadResult read = ReadMasterCsv(WriteMasterCsv(records));
  EXPECT_EQ(read.records.size(), records.size());
  EXPECT_TRUE(read.records == records);  // not printed: too long
  EXPECT_EQ(read.grades, (std::vector<std::string>{"S45C", "SS400"}));
}

}  // namespace
}  // namespace vantrel
