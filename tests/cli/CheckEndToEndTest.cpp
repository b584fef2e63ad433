/*
 * Runs the "check" subcommand as a process of its own on master files written to a temporary
 * folder, and compares its exit status and both outputs with the expected text. Findings about the
 * stock are expected on standard output, remarks on how the file was read and refusals on standard
 * error. Status 0 goes with no finding, 1 with a duplicate, and 2 with a file that cannot be taken
 * as a master at all.
 */
#include <gtest/gtest.h>

#include "support/RunCli.h"

namespace vantrel::cli::test {
namespace {

struct CheckCase {
  const char* what;
  std::string master;  // CP932 bytes
  int status;
  std::string out;
};

TEST(CheckEndToEnd, PrintsTheDesktopsMessageAndExitStatus) {
  // The clean rows differ in code and in width, 100.0 against 101.0; with equal widths, as in
  // "material twice", the plate itself is the duplicate and is named by grade, shape and size
  // instead of by code.
  const CheckCase cases[] = {
      {"clean", "A,SS400,3,12.0,100.0\r\nB,SS400,3,12.0,101.0\r\n", 0,
       "整合性のチェックが完了しました。\n"},
      {"code twice", "A,SS400,3,12.0,100.0\r\nA,S45C,2,5.0,5.0\r\n", 1,
       "商品コード A が複数存在します。\n"},
      // 一般構造用 in CP932, a plate held under two codes.
      {"material twice",
       "A,\x88\xea\x94\xca\x8d\x5c\x91\xa2\x97\x70,3,12.0,100.0\r\nB,"
       "\x88\xea\x94\xca\x8d\x5c\x91\xa2\x97\x70,3,12.0,100.0\r\n",
       1, "一般構造用 板 12.0x100.0 が複数存在します。\n"},
      {"empty master", "", 0, "整合性のチェックが完了しました。\n"},
  };
  const TempDir temp;
  const std::string dir = temp.Path();
  for (const CheckCase& c : cases) {
    const std::string path = dir + "/master.csv";
    TempDir::WriteFile(path, c.master);
    const CliRun run = RunCli({"check", path});
    EXPECT_EQ(run.status, c.status) << c.what;
    EXPECT_EQ(run.out, c.out) << c.what;
  }
}

TEST(CheckEndToEnd, MasterInOtherEncodingsIsSaidOnce) {
  // The same master, a plate held twice under a Japanese grade, in UTF-8 with
  // and without the byte order mark, and with a line in CP932 that makes it neither.
  const std::string utf8 = "A,一般構造用,3,12.0,100.0\r\nB,一般構造用,3,12.0,100.0\r\n";
  const struct {
    const char* what;
    std::string master;
    std::string said;
  } cases[] = {
      {"UTF-8", utf8, ": read as UTF-8 and converted to Shift-JIS (CP932)\n"},
      {"marked", "\xEF\xBB\xBF" + utf8, ": read as UTF-8 and converted to Shift-JIS (CP932)\n"},
      {"neither", utf8 + "C,\x88\xea\x94\xca,3,1.0,1.0\r\n",
       ": neither Shift-JIS (CP932) nor UTF-8; texts are read as they are and some may be "
       "garbled\n"},
  };
  const TempDir temp;
  const std::string dir = temp.Path();
  const std::string path = dir + "/master.csv";
  for (const auto& c : cases) {
    TempDir::WriteFile(path, c.master);
    const CliRun run = RunCli({"check", path});
    // The whole of standard error is compared, so a remark printed twice, or a second remark
    // beside it, fails the case.
    EXPECT_EQ(run.err, path + c.said) << c.what;
    // The view makes this a comparison of characters; two plain char pointers would compare
    // addresses. The mixed file is left out because its texts are read as they are, so no readable
    // message can be expected.
    if (std::string_view(c.what) != "neither") {
      EXPECT_EQ(run.status, 1) << c.what;
      EXPECT_EQ(run.out, "一般構造用 板 12.0x100.0 が複数存在します。\n") << c.what;
    }
  }
}

TEST(CheckEndToEnd, SpreadsheetCsvIsSaidOnceAndItsUnreadableLinesNamed) {
  const TempDir temp;
  const std::string path = (temp / "sheet.csv").string();
  // The byte order mark is a literal of its own because a hex escape takes every hex digit that
  // follows: joined to "code", the c would become part of \xBF.
  TempDir::WriteFile(path,
                     "\xEF\xBB\xBF"
                     "code,grade,shape,thickness,width\r\n\"A\",SS400,3,1,1\r\n"
                     "\"B,1\",SS400,3,1,1\r\n\"A\",S45C,2,1,1\r\n");
  const CliRun run = RunCli({"check", path});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "商品コード A が複数存在します。\n");
  EXPECT_EQ(run.err, path + ": read as a spreadsheet's CSV (a header row or quoted fields)\n" +
                         path + ": read as UTF-8 and converted to Shift-JIS (CP932)\n" + path +
                         ":3: 商品コードにコンマがあります\n");
}

TEST(CheckEndToEnd, FileThatIsNoTextIsRefusedWithItsKind) {
  // Contents with a NUL byte are built with an explicit length, since a conversion from a plain
  // literal would stop at the NUL. The stock.csv text has 17 characters, and the NUL makes 18.
  const struct {
    const char* name;
    std::string bytes;
    const char* kind;
  } cases[] = {
      {"stock.xlsx", std::string("PK\x03\x04\x14\x00", 6), "a ZIP archive, as an xlsx workbook is"},
      {"stock.xls", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1",
       "an OLE compound file, as an xls workbook is"},
      {"stock.pdf", "%PDF-1.4\n", "a PDF document"},
      {"stock.csv", std::string("A,SS400,3,1.0,1.0\0", 18), "binary data: it holds NUL bytes"},
  };
  const TempDir temp;
  for (const auto& c : cases) {
    const std::string path = (temp / c.name).string();
    TempDir::WriteFile(path, c.bytes);
    const CliRun run = RunCli({"check", path});
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(run.err,
              "vantrel-cli: master file: " + path + ": not a text master (" + c.kind + ")\n");
  }
}

TEST(CheckEndToEnd, UnreadableMasterIsBadInput) {
  const TempDir temp;
  const CliRun run = RunCli({"check", (temp / "missing.csv").string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("missing.csv"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace vantrel::cli::test
