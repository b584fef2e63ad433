// The master file reader parses a file while it reads it; it must give what
// the whole-text reader gives for the file's bytes, wherever the pieces happen
// to split them.
#include "master/file/MasterFileRead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "master/file/MasterEncoding.h"
#include "platform/file/FileIO.h"
#include "platform/text/Cp932.h"
#include "support/TempDir.h"

namespace vantrel {
namespace {

constexpr std::size_t kPiece = kMasterPieceBytes;

// Lines of "A-<n>,SS400,1,10.0,20.0" and `end` until the text is at least `bytes` long.
std::string Filler(std::size_t bytes, const std::string& end = "\r\n") {
  std::string text;
  for (int n = 0; text.size() < bytes; ++n)
    text += "A-" + std::to_string(n) + ",SS400,1,10.0,20.0" + end;
  return text;
}

// Filler that ends exactly `at` bytes into the file, padded in its last code.
std::string FillerTo(std::size_t at, const std::string& end = "\r\n") {
  std::string text = Filler(at - 64, end);
  const std::string tail = ",SS400,1,10.0,20.0" + end;
  text += std::string(at - text.size() - tail.size(), 'B') + tail;
  return text;
}

void ExpectSame(const MasterReadResult& got, const MasterReadResult& expected) {
  EXPECT_EQ(got.records, expected.records);
  EXPECT_EQ(got.grades, expected.grades);
  EXPECT_EQ(got.encoding, expected.encoding);
  EXPECT_EQ(got.layout, expected.layout);
  EXPECT_EQ(got.notText, expected.notText);
  ASSERT_EQ(got.problems.size(), expected.problems.size());
  for (std::size_t i = 0; i < got.problems.size(); ++i) {
    EXPECT_EQ(got.problems[i].lineNumber, expected.problems[i].lineNumber);
    EXPECT_EQ(got.problems[i].reason, expected.problems[i].reason);
  }
  ASSERT_EQ(got.warnings.size(), expected.warnings.size());
  for (std::size_t i = 0; i < got.warnings.size(); ++i)
    EXPECT_EQ(got.warnings[i].lineNumber, expected.warnings[i].lineNumber);
}

TEST(MasterFileRead, GivesWhatTheWholeTextReaderGives) {
  // A line the reader reports with its number: a line counted twice or
  // missed before it shows.
  const std::string kShort = "short,line\r\n";
  const std::string kanji = text::Utf8ToCp932("一般構造用").value();
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"no end after the last line", "A-1,SS400,1,10.0,20.0\r\nA-2,S45C,1,5.0,6.0"},
      {"a CRLF split by the pieces", FillerTo(kPiece, "\r") + "\n" + kShort + Filler(kPiece)},
      {"lone CRs only", FillerTo(kPiece, "\r") + "short\r" + Filler(2 * kPiece, "\r") + "x\r"},
      {"LFs only, a short line after a piece",
       FillerTo(kPiece, "\n") + "short,line\n" + Filler(kPiece, "\n")},
      {"a first line longer than a piece, then more records than reserved",
       std::string(kPiece + 5, 'C') + ",SS400,1,1.0,2.0\r\n" + Filler(kPiece)},
      {"a line longer than two pieces",
       Filler(1000) + std::string(2 * kPiece + 7, 'C') + ",SS400,1,1.0,2.0\r\n" + Filler(kPiece)},
      {"one line over many pieces", "P1,SS400,3,20," + std::string(3 * kPiece, '1') + "\r\n"},
      {"a lone CR ending a piece inside a long line",
       std::string(2 * kPiece - 1, 'C') + "\rD,SS400,1,1.0,2.0\r\n" + Filler(1000)},
      {"a double-byte character split by the pieces",
       FillerTo(kPiece - 1) + kanji + ",SS400,1,1.0,2.0\r\n" + kShort + Filler(1000)},
      {"blank lines and extra fields",
       Filler(kPiece) + "\r\n   \r\nA,SS400,1,1,2,x\r\n" + Filler(kPiece)},
      {"UTF-8 after the first piece",
       Filler(kPiece + 100) + "板-1,一般構造用,3,12.0,100.0\r\n" + Filler(1000)},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + Filler(kPiece + 100) + "板-1,一般,3,1.0,2.0\r\n"},
      {"neither CP932 nor UTF-8 late on", Filler(2 * kPiece) + "Z\x80\xFF,SS400,1,1.0,2.0\r\n"},
      {"a lead byte last", Filler(kPiece) + "Z,SS400,1,1.0,2.0\r\n\x88"},
      {"a spreadsheet's header", "\r\nthickness,width,code,grade,shape\r\n" + Filler(kPiece)},
      {"a spreadsheet's quoted first record", "\"A,1\",SS400,1,1.0,2.0\r\n" + Filler(kPiece)},
      {"a workbook", "PK\x03\x04" + Filler(kPiece)},
      {"a NUL in the first line", std::string("A\0", 2) + ",SS400,1,1.0,2.0\r\n" + Filler(kPiece)},
  };
  test::TempDir temp;
  const std::filesystem::path path = temp.Path() / "master.csv";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir::WriteFile(path, c.bytes);
    const MasterReadResult expected = ReadMasterFile(c.bytes);
    // The file's own pieces, and small ones that cut most lines.
    for (const std::size_t piece : {kPiece, std::size_t{97}}) {
      SCOPED_TRACE(piece);
      const std::optional<MasterReadResult> got = ReadMasterFileAt(path, nullptr, piece);
      ASSERT_TRUE(got);
      ExpectSame(*got, expected);
    }
  }
}

TEST(MasterFileRead, WhatIsNoRegularFileIsRefusedAsBefore) {
  test::TempDir temp;
  const std::filesystem::path fifo = temp.Path() / "pipe.csv";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::filesystem::path& path : {temp.Path() / "none.csv", temp.Path(), fifo}) {
    SCOPED_TRACE(path);
    std::string expected;
    ASSERT_FALSE(file::ReadFile(path, &expected));
    std::string error;
    EXPECT_FALSE(ReadMasterFileAt(path, &error));
    EXPECT_EQ(error, expected);
    EXPECT_NE(error.find(path.filename().string()), std::string::npos);
  }
}

}  // namespace
}  // namespace vantrel
