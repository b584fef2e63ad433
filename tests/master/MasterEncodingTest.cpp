#include "master/file/MasterEncoding.h"
#include "master/file/MasterFileRead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "master/file/MasterLineScan.h"
#include "platform/text/Cp932Codes.h"
#include "support/MasterFixtures.h"
#include "support/TempDir.h"

namespace vantrel {
namespace {

using test::Codes;

std::vector<std::string> Grades(const MasterReadResult& result) {
  std::vector<std::string> grades;
  for (const std::string& grade : result.grades) grades.push_back(text::Cp932ToUtf8Lossy(grade));
  return grades;
}

std::vector<std::size_t> ProblemLines(const MasterReadResult& result) {
  std::vector<std::size_t> lines;
  for (const MasterLineProblem& problem : result.problems) lines.push_back(problem.lineNumber);
  return lines;
}

const std::string kBom = "\xEF\xBB\xBF";
// The same master in both encodings: a code and a grade in Japanese.
const std::string kUtf8 = "板-一般-012,一般構造用,3,12.0,100.0\r\nA-1,SS400,2,20.0,20.0\r\n";
const std::string kCp932 = text::Utf8ToCp932(kUtf8).value();

TEST(MasterEncoding, TakesEachFileInItsEncoding) {
  const struct {
    const char* what;
    std::string bytes;
    MasterEncoding encoding;
  } cases[] = {
      {"CP932", kCp932, MasterEncoding::Cp932},
      {"UTF-8", kUtf8, MasterEncoding::Utf8},
      {"UTF-8 with the byte order mark", kBom + kUtf8, MasterEncoding::Utf8},
  };
  for (const auto& c : cases) {
    const MasterReadResult result = ReadMasterFile(c.bytes);
    EXPECT_EQ(result.encoding, c.encoding) << c.what;
    EXPECT_EQ(Codes(result.records), (std::vector<std::string>{"板-一般-012", "A-1"})) << c.what;
    EXPECT_EQ(Grades(result), (std::vector<std::string>{"一般構造用", "SS400"})) << c.what;
    EXPECT_TRUE(result.problems.empty() && result.warnings.empty()) << c.what;
    // Held as CP932 bytes, as a CP932 master is.
    EXPECT_EQ(result.records, ReadMasterCsv(kCp932).records) << c.what;
  }
}

TEST(MasterEncoding, PlainAsciiAndTheMarkAlone) {
  const std::string ascii = "A,SS400,3,12.0,100.0\r\n";
  EXPECT_EQ(ReadMasterFile(ascii).encoding, MasterEncoding::Cp932);
  const MasterReadResult marked = ReadMasterFile(kBom + ascii);
  EXPECT_EQ(marked.encoding, MasterEncoding::Utf8);
  EXPECT_EQ(Codes(marked.records), std::vector<std::string>{"A"});  // the mark is no part of it
  EXPECT_EQ(ReadMasterFile(kBom).records.size(), 0u);
}

TEST(MasterEncoding, LinesWithoutACp932FormAreReportedWithTheOtherUnreadableLines) {
  // Line 2 has an emoji and line 5 a CJK extension kanji, which CP932 lacks;
  // line 4 has too few fields. Lines end in CRLF, LF and CR alike.
  const std::string utf8 =
      "A,SS400,3,1.0,1.0\r\n"
      "B😀,SS400,3,1.0,1.0\n"
      "C,一般構造用,3,1.0,1.0\r"
      "junk\r\n"
      "D,𠮷,3,1.0,1.0\r\n"
      "E,SS400,3,1.0,1.0";
  const MasterReadResult result = ReadMasterFile(utf8);
  EXPECT_EQ(result.encoding, MasterEncoding::Utf8);
  EXPECT_EQ(Codes(result.records), (std::vector<std::string>{"A", "C", "E"}));
  EXPECT_EQ(Grades(result), (std::vector<std::string>{"SS400", "一般構造用"}));
  ASSERT_EQ(ProblemLines(result), (std::vector<std::size_t>{2, 4, 5}));
  EXPECT_EQ(result.problems[0].reason, "Shift-JIS にない文字「😀」（U+1F600）があります");
  EXPECT_EQ(result.problems[2].reason, "Shift-JIS にない文字「𠮷」（U+20BB7）があります");

  // Two such lines, the first ending in a lone CR: still two lines, and the
  // next one keeps its number.
  const MasterReadResult twice = ReadMasterFile("A😀\rB😀\nC,SS400,3,1.0,1.0\njunk\n");
  EXPECT_EQ(Codes(twice.records), std::vector<std::string>{"C"});
  EXPECT_EQ(ProblemLines(twice), (std::vector<std::size_t>{1, 2, 4}));

  // After the mark, bytes that are not UTF-8 make their line unreadable too.
  const MasterReadResult broken =
      ReadMasterFile(kBom + "A,SS400,3,1.0,1.0\r\nB\xFF,SS400,3,1.0,1.0\r\n");
  EXPECT_EQ(Codes(broken.records), std::vector<std::string>{"A"});
  ASSERT_EQ(ProblemLines(broken), std::vector<std::size_t>{2});
  EXPECT_EQ(broken.problems[0].reason, "UTF-8 として読めないバイトがあります");
}

TEST(MasterEncoding, NeitherEncodingIsReadAsItAlwaysWas) {
  // CP932 lines and a UTF-8 line in one file, as pasting between editors leaves it.
  const std::string mixed = kCp932 + "C,一般,3,1.0,1.0\r\n" + "D,\x81\x20,3,1.0,1.0\r\n";
  const MasterReadResult result = ReadMasterFile(mixed);
  EXPECT_EQ(result.encoding, MasterEncoding::Unknown);
  const MasterReadResult plain = ReadMasterCsv(mixed);
  EXPECT_EQ(result.records, plain.records);
  EXPECT_EQ(result.grades, plain.grades);
  EXPECT_EQ(result.records.size(), 4u);
}

TEST(MasterEncoding, AFileReadInPiecesIsTakenAsItsBytesAre) {
  test::TempDir temp;
  // Larger than the pieces the file is read in, CRLF and CP932 pairs at many
  // offsets; one copy turns to UTF-8 only near its end.
  std::string cp932;
  for (int i = 0; cp932.size() < 600'000; ++i)
    cp932 += "K" + std::to_string(i) + std::string(static_cast<std::size_t>(i % 7), ' ') +
             ",\x8D\x7C\x8E\xED,3," + std::to_string(i % 90) + ".5,100.0" +
             (i % 3 == 0 ? "\n" : "\r\n");
  const std::string lateUtf8 = text::Cp932ToUtf8Lossy(cp932) + "Z,一般,3,1.0,1.0\r\n";
  for (const std::string& bytes : {cp932, lateUtf8, std::string()}) {
    const std::filesystem::path path = temp.Path() / "master.csv";
    test::TempDir::WriteFile(path, bytes);
    const std::optional<MasterReadResult> read = ReadMasterFileAt(path);
    ASSERT_TRUE(read.has_value());
    const MasterReadResult whole = ReadMasterFile(bytes);
    EXPECT_EQ(read->encoding, whole.encoding);
    EXPECT_EQ(read->records, whole.records);
    EXPECT_EQ(read->grades, whole.grades);
    EXPECT_EQ(ProblemLines(*read), ProblemLines(whole));
  }
  std::string error;
  EXPECT_FALSE(ReadMasterFileAt(temp.Path() / "missing.csv", &error).has_value());
  EXPECT_NE(error.find("missing.csv"), std::string::npos);
}

}  // namespace
}  // namespace vantrel
