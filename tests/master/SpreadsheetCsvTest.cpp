// A CSV saved by a spreadsheet reads as the spreadsheet meant it, a master in
// its own form reads exactly as before, and a file that is no text is refused.
#include "master/file/SpreadsheetCsv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "master/file/CsvRecords.h"
#include "master/file/MasterEncoding.h"
#include "master/file/MasterFileRead.h"
#include "master/file/NonTextKind.h"
#include "platform/text/Cp932.h"
#include "support/TempDir.h"

namespace vantrel {
namespace {

const std::string kBom = "\xEF\xBB\xBF";

// For input that must reach the reader as CP932 bytes, since the literals here are UTF-8.
std::string Cp932(const std::string& utf8) { return text::Utf8ToCp932(utf8).value(); }

// The result as lines to compare: "CODE|GRADE|SHAPE|THICKNESS|WIDTH" for each
// record, "!LINE REASON" for each unreadable line and "?LINE REASON" for each
// warning, texts in UTF-8.
std::vector<std::string> Summary(const MasterReadResult& result) {
  std::vector<std::string> lines;
  for (const MaterialRecord& r : result.records) {
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "|%d|%.1f|%.1f", r.shape, r.thickness, r.width);
    lines.push_back(text::Cp932ToUtf8Lossy(r.productCode) + "|" + text::Cp932ToUtf8Lossy(r.grade) +
                    numbers);
  }
  for (const MasterLineProblem& p : result.problems)
    lines.push_back("!" + std::to_string(p.lineNumber) + " " + p.reason);
  for (const MasterLineProblem& w : result.warnings)
    lines.push_back("?" + std::to_string(w.lineNumber) + " " + w.reason);
  return lines;
}

TEST(SpreadsheetCsv, ToldFromAMasterInItsOwnFormByItsFirstLine) {
  // A header needs two known column names, so "code,gra" with its second name cut short does not
  // count. A quoted cell counts only if its quote closes on the same line right before a comma. In
  // the writer's quoted line the texts fill exactly 24 and 16 bytes with their quotes, which makes
  // the quotes part of the code and grade.
  const struct {
    const char* what;
    std::string start;
    bool spreadsheet;
  } cases[] = {
      {"a Japanese header", "商品コード,鋼種,形状,厚み,幅\r\nA,SS400,3,1,1\r\n", true},
      {"the header in CP932", Cp932("商品ｺｰﾄﾞ,鋼種,形状,厚み,幅\r\n"), true},
      {"English names in any case and order, spaced", " Width ,GRADE,code,shape,Thickness\n", true},
      {"two names and other columns", "code,grade,備考\n", true},
      {"a quoted header", "\"商品コード\",\"鋼種\",\"形状\",\"厚み\",\"幅\"\r\n", true},
      {"empty rows before the header", ",,,,\r\n\r\ncode,grade,shape,thickness,width\r\n", true},
      {"a quoted code", "\"020,240\",SS400,3,20.0,100.0\r\n", true},
      {"a quoted number", "A,SS400,3,\"20\",100\r\n", true},
      {"a header cut by the start's end", "code,gra", false},
      {"a master line", "A-1,SS400,3,20.0,100.0\r\n", false},
      {"a code holding a quote", "AB\"C,SS400,3,20.0,100.0\r\n", false},
      {"a code starting with a quote", "\"AB,SS400,3,20.0,100.0\r\n", false},
      {"text after a closing quote", "\"AB\"C,SS400,3,20.0,100.0\r\n", false},
      {"a quote closed on a later line", "\"A,SS400,3,1.0,1.0\r\nB\",SS400,3,1.0,1.0\r\n", false},
      {"one name only", "code,SS400,3,1.0,1.0\r\n", false},
      {"the writer's line of a quoted code",
       "\"ABCDEFGHIJKLMNOPQRSTUV\",\"SS400 GRADE 16\",3,1.0,1.0\r\n", false},
      {"the writer's line of a header read as a record",
       Cp932("商品コード              ,鋼種            ,0,0.0,0.0\r\n"), false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsSpreadsheetCsv(c.start), c.spreadsheet) << c.what;
    // The full read must choose its layout by the same answer; if the two differed, a file would
    // be announced as one form and read as the other.
    EXPECT_EQ(ReadMasterFile(c.start).layout == MasterLayout::SpreadsheetCsv, c.spreadsheet)
        << c.what;
  }
}

TEST(SpreadsheetCsv, ReadsRecordsAsTheSpreadsheetMeantThem) {
  // The limits are in CP932 bytes: a code of 25 letters is refused, while 24 letters and trailing
  // spaces pass because the spaces are dropped first. Nine kanji make 18 bytes, over the 16 of a
  // grade. Leading spaces stay. Extra cells cause a warning only when one of them holds something.
  const struct {
    const char* what;
    std::string csv;  // UTF-8
    std::vector<std::string> expected;
  } cases[] = {
      {"columns by the header's names, others ignored",
       "幅,備考,厚み,形状,鋼種,商品コード\r\n100,\"a, b\",20,3,SS400,A-1\r\n",
       {"A-1|SS400|3|20.0|100.0"}},
      {"quotes doubled inside, spaces kept as the master keeps them",
       "code,grade,shape,thickness,width\n\"A\"\"B\",\" SS400  \",2,\"5.5\",5.5\n",
       {"A\"B| SS400|2|5.5|5.5"}},
      {"a line end inside an ignored column counts as a line",
       "code,grade,shape,thickness,width,note\r\nA,SS400,3,1,1,\"two\r\nlines\"\r\n"
       "B,SS400,3,1,1\r\nC,S45C,3,1\r\n",
       {"A|SS400|3|1.0|1.0", "B|SS400|3|1.0|1.0", "!5 項目が足りません（5項目のうち4項目）"}},
      {"what the master cannot hold makes the line unreadable",
       "code,grade,shape,thickness,width\n"
       "\"020,240\",SS400,3,20,100\n"
       "\"X\nY\",SS400,3,1,1\n"
       "ABCDEFGHIJKLMNOPQRSTUVWXY,SS400,3,1,1\n"
       "ABCDEFGHIJKLMNOPQRSTUVWX   ,SS400,3,1,1\n"
       "B,一般構造用圧延鋼材,3,1,1\n"
       "C,SS400,3,\"1,5\",1\n"
       "PK\x03\x04,SS400,3,1,1\n",
       {"ABCDEFGHIJKLMNOPQRSTUVWX|SS400|3|1.0|1.0", "!2 商品コードにコンマがあります",
        "!3 商品コードに改行があります", "!5 商品コードが24バイトを超えています",
        "!7 鋼種が16バイトを超えています", "!8 厚みにコンマがあります",
        "!9 商品コードに制御文字があります"}},
      {"blank lines and rows of empty cells are skipped",
       "code,grade,shape,thickness,width,note\r\n\r\n,,,,\r\n,,,,,only a note\r\nA,SS400,3,1,1\r\n",
       {"A|SS400|3|1.0|1.0"}},
      {"without a header the master's five fields, more are said",
       "\"A\",\"SS400\",\"3\",\"1.0\",\"2.0\"\r\nB,SS400,3,1.0,2.0,x\r\nC,SS400,3,1.0,2.0,,\r\n",
       {"A|SS400|3|1.0|2.0", "B|SS400|3|1.0|2.0", "C|SS400|3|1.0|2.0",
        "?2 6項目目以降を無視しました"}},
      {"shapes and dimensions as the master reads them",
       "code,grade,shape,thickness,width\nA,SS400,x,abc,  7.25mm\n",
       {"A|SS400|0|0.0|7.2"}},
      {"a header without a column: no line can be read",
       "品番,鋼種,形状,厚み,幅\nA,SS400,3,1,1\n\nB,SS400,3,1,1\n",
       {"!1 見出しに「商品コード」の列がありません", "!2 見出しに「商品コード」の列がありません",
        "!4 見出しに「商品コード」の列がありません"}},
      {"a header naming a column twice",
       "code,grade,shape,thickness,width,grade\nA,SS400,3,1,1,S45C\n",
       {"!1 見出しに「鋼種」の列が2つあります", "!2 見出しに「鋼種」の列が2つあります"}},
      {"broken quoting spoils its record only",
       "code,grade,shape,thickness,width\n\"A\"x,SS400,3,1,1\nB,SS400,3,1,1\n\"C,SS400,3,1,1\n",
       {"B|SS400|3|1.0|1.0", "!2 閉じた引用符の後、コンマの前に文字があります",
        "!4 引用符が閉じられないままファイルが終わっています"}},
      {"a header alone", "code,grade,shape,thickness,width\r\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MasterReadResult result = ReadMasterFile(c.csv);
    EXPECT_EQ(result.layout, MasterLayout::SpreadsheetCsv);
    EXPECT_EQ(Summary(result), c.expected);
  }
}

TEST(SpreadsheetCsv, SameRecordsInEveryEncodingASpreadsheetSaves) {
  // The first code holds a comma inside quotes, so each encoding has to yield an unreadable line
  // as well as a record.
  const std::string utf8 =
      "商品コード,鋼種,形状,厚み,幅\r\n\"板-1,2\",一般構造用,3,12,100\r\n板-2,一般構造用,3,12,"
      "100\r\n";
  const std::vector<std::string> expected = {"板-2|一般構造用|3|12.0|100.0",
                                             "!2 商品コードにコンマがあります"};
  const struct {
    const char* what;
    std::string bytes;
    MasterEncoding encoding;
  } cases[] = {
      {"CP932", Cp932(utf8), MasterEncoding::Cp932},
      {"UTF-8", utf8, MasterEncoding::Utf8},
      {"UTF-8 with the byte order mark", kBom + utf8, MasterEncoding::Utf8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MasterReadResult result = ReadMasterFile(c.bytes);
    EXPECT_EQ(result.layout, MasterLayout::SpreadsheetCsv);
    // The byte order mark is not an encoding of its own: with or without it the result says Utf8,
    // and the mark must not stick to the first column's name.
    EXPECT_EQ(result.encoding, c.encoding);
    EXPECT_EQ(Summary(result), expected);
    // Grades come out in CP932 whatever the file's encoding was.
    EXPECT_EQ(result.grades, std::vector<std::string>{Cp932("一般構造用")});
  }
}

TEST(SpreadsheetCsv, FieldsCp932LacksOrThatAreNoUtf8AreUnreadable) {
  const MasterReadResult result = ReadMasterFile(
      kBom +
      "code,grade,shape,thickness,width\nA😀,SS400,3,1,1\nB\xFF,SS400,3,1,1\nC,SS400,3,1,1\n");
  EXPECT_EQ(Summary(result),
            (std::vector<std::string>{"C|SS400|3|1.0|1.0",
                                      "!2 Shift-JIS にない文字「😀」（U+1F600）があります",
                                      "!3 UTF-8 として読めないバイトがあります"}));
}

TEST(SpreadsheetCsv, NothingOfAnUnreadableLineReachesTheGrades) {
  // The grades a spreadsheet's mistakes would have made: the header's, a quoted one, a split one.
  const MasterReadResult result = ReadMasterFile(
      kBom +
      "商品コード,鋼種,形状,厚み,幅\r\n\"020,240\",NEW1,3,20,100\r\nA,\"NEW2\r\n\",3,1,1\r\n"
      "B,SS400,3,1,1\r\nC,一般構造用圧延鋼材NEW3,3,1,1\r\n");
  EXPECT_EQ(result.grades, std::vector<std::string>{"SS400"});
  // The three are the comma in a code, the line end in a grade and a grade of 22 bytes. Counting
  // them shows that the lines were reported, not silently dropped.
  EXPECT_EQ(result.problems.size(), 3u);
}

// Only the first line decides the form. The second file has a quoted "A" on its second line, which
// as a first line would mean a spreadsheet; here its quotes stay part of the code.
TEST(SpreadsheetCsv, MasterInItsOwnFormReadsAsBefore) {
  // Quotes in codes, a header-like record the writer wrote: the plain reader's records.
  const std::string files[] = {
      "AB\"C,SS400,3,1.0,1.0\r\n\"D,SS400,3,1.0,1.0\r\nE\",SS400,3,1.0,1.0\r\n",
      "\"ABCDEFGHIJKLMNOPQRSTUV\",SS400           ,3,1.0,1.0\r\n\"A\",SS400,3,1.0,1.0\r\n",
      Cp932("商品コード              ,鋼種            ,0,0.0,0.0\r\nA,SS400,3,1.0,1.0\r\n"),
  };
  for (const std::string& bytes : files) {
    const MasterReadResult file = ReadMasterFile(bytes);
    const MasterReadResult plain = ReadMasterCsv(bytes);
    EXPECT_EQ(file.layout, MasterLayout::Master);
    EXPECT_EQ(Summary(file), Summary(plain));
    EXPECT_EQ(file.grades, plain.grades);
  }
}

// The sheet's first code is "Q" including its quotes. Written out it opens the new file, where it
// could pass for a quoted cell, so the layout check matters as much as the equal records.
TEST(SpreadsheetCsv, SavedAsAMasterItReadsBackAsAMaster) {
  const MasterReadResult sheet =
      ReadMasterFile("code,grade,shape,thickness,width\n\"\"\"Q\"\"\",SS400,3,1,1\nB,S45C,2,5,5\n");
  ASSERT_EQ(sheet.records.size(), 2u);
  const std::string master = WriteMasterCsv(sheet.records);
  const MasterReadResult again = ReadMasterFile(master);
  EXPECT_EQ(again.layout, MasterLayout::Master);
  EXPECT_EQ(again.records, sheet.records);
}

TEST(CsvRecordReader, FieldsLinesAndFaults) {
  // CRLF, a lone CR and a lone LF each end one line, inside quotes as well as outside. The comma
  // before the first line end leaves an empty third field.
  CsvRecordReader reader("a,\"b,\"\"c\"\"\",\r\n\"x\ry\"\rlast\n\n\"open");
  CsvRecord record;
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(record.lineNumber, 1u);
  ASSERT_EQ(record.fields.size(), 3u);
  EXPECT_EQ(record.fields[1].text, "b,\"c\"");
  EXPECT_TRUE(record.fields[1].quoted);
  EXPECT_FALSE(record.fields[0].quoted);
  EXPECT_EQ(record.fields[2].text, "");
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(record.lineNumber, 2u);
  EXPECT_EQ(record.fields[0].text, "x\ry");
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(record.lineNumber, 4u);  // the CR inside the quotes ended line 2
  EXPECT_EQ(record.fields[0].text, "last");
  ASSERT_TRUE(reader.Next(record));  // the blank line: one empty field
  EXPECT_EQ(record.lineNumber, 5u);
  EXPECT_EQ(record.fields.size(), 1u);
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(record.lineNumber, 6u);
  // A fault belongs to the record: Next still returns true for it, and false only once the input
  // is used up. A caller must look at the fault before using the fields.
  EXPECT_EQ(record.fault, CsvFault::UnclosedQuote);
  EXPECT_FALSE(reader.Next(record));
}

TEST(NonTextKind, TellsFilesThatAreNoTextByTheirStart) {
  // The lengths are given because a string built from a bare literal would stop at its first NUL.
  // UTF-16 has no kind of its own here and is told by its NUL bytes.
  const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("A\0,\0", 4);
  const struct {
    const char* what;
    std::string bytes;
    // Signatures match on more than their first letters: "PK-1" begins a plain code, and
    // "%PDF-1.7" padded out to a master line is still a master. NUL counts only within the first
    // kFileStartBytes bytes, so the last of them is found and the next one is not.
    std::optional<NonTextKind> kind;
  } cases[] = {
      {"xlsx", std::string("PK\x03\x04\x14\x00\x06\x00", 8), NonTextKind::ZipArchive},
      {"an empty zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'),
       NonTextKind::ZipArchive},
      {"xls", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1rest", NonTextKind::OleCompound},
      {"PDF", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n", NonTextKind::PdfDocument},
      {"UTF-16", utf16, NonTextKind::NulBytes},
      {"a NUL late in the start", std::string(kFileStartBytes - 1, 'a') + '\0',
       NonTextKind::NulBytes},
      {"a NUL after the start", std::string(kFileStartBytes, 'a') + '\0', std::nullopt},
      {"a master", "PK-1,SS400,3,1.0,1.0\r\n", std::nullopt},
      {"a code like a PDF's start", "%PDF-1.7                ,SS400           ,3,1.0,1.0\r\n",
       std::nullopt},
      {"empty", "", std::nullopt},
  };
  test::TempDir temp;
  const std::filesystem::path path = temp.Path() / "master.csv";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NonTextKindOf(c.bytes), c.kind);
    const MasterReadResult whole = ReadMasterFile(c.bytes);
    EXPECT_EQ(whole.notText, c.kind);
    test::TempDir::WriteFile(path, c.bytes);
    const std::optional<MasterReadResult> file = ReadMasterFileAt(path, nullptr, 3);
    // A file that is no text still gives a result; the refusal is told by notText, not by an empty
    // optional.
    ASSERT_TRUE(file);
    EXPECT_EQ(file->notText, c.kind);
    // A refused file must leave nothing behind, not even a list of unreadable lines.
    if (c.kind) {
      EXPECT_TRUE(whole.records.empty() && whole.grades.empty() && whole.problems.empty());
      EXPECT_TRUE(file->records.empty() && file->grades.empty() && file->problems.empty());
    }
  }
}

}  // namespace
}  // namespace vantrel
