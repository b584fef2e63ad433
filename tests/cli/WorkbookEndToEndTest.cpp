// "allocate --format xlsx --output FILE": the rows as a workbook, numbers as
// numbers, read back cell by cell (by Python's zip and XML readers).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunCli.h"
#include "support/RunProgram.h"

namespace vantrel::cli::test {
namespace {

// Every cell of the workbook's first sheet as "A2=TEXT" or "A2#NUMBER".
constexpr const char* kReadCells = R"(
import sys, zipfile, xml.etree.ElementTree as et
n = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
strings = [s.find('m:t', n).text for s in et.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', n)]
for c in et.fromstring(z.read('xl/worksheets/sheet1.xml')).iter('{%s}c' % n['m']):
    v = c.find('m:v', n).text
    print(c.get('r') + ('=' + strings[int(v)] if c.get('t') == 's' else '#' + v))
)";

// Runs the script above on the workbook and returns one entry per cell. A cell of type "s" holds
// an index into the shared strings and is printed with "=" and its text; other cells are printed
// with "#" and their value. "C2#200" therefore proves a number, where a text would read "C2=200".
std::vector<std::string> Cells(const std::string& workbook) {
  const vantrel::test::ProgramRun run =
      vantrel::test::RunProgram("/usr/bin/python3", {"-c", kReadCells, workbook});
  // Not fatal: the cells read so far are still returned, and the error text of Python is shown
  // with the failure.
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> cells;
  std::istringstream in(run.out);
  // One line is one entry, so a cell text with a line break would come back as two.
  for (std::string line; std::getline(in, line);) cells.push_back(line);
  return cells;
}

// Compares whole entries, so "C2#20" does not match a cell "C2#200".
bool Has(const std::vector<std::string>& cells, const std::string& cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

TEST(WorkbookEndToEnd, OneRequestsRowsWithNumbersAsNumbers) {
  const TempDir temp;
  const std::string workbook = (temp / "rows.xlsx").string();
  const CliRun run =
      RunCli({"allocate", "--master", DataFile("master.csv"), "--grade", "SS400", "--thickness",
              "20", "--width", "100", "--length", "200", "--format", "xlsx", "--output", workbook});
  ASSERT_EQ(run.status, 0) << run.err;
  // The rows go to the file alone; nothing of them may appear on standard output.
  EXPECT_EQ(run.out, "");
  const std::vector<std::string> cells = Cells(workbook);
  // Row 1 holds the headings and the results begin in row 2, so A2 and A3 are the codes of the
  // first two candidates.
  for (const char* cell : {"A1=商品ｺｰﾄﾞ", "C1=最小長", "D1=必要長", "J1=誤差H", "L1=誤差D",
                           "O1=端尺質量", "A2=P-130", "B2=SS400 板 20.0x130.0", "C2#200", "D2#200",
                           "F2=幅2カット", "M2#2", "A3=P-100", "F3=1カット", "K3#1.5"})
    EXPECT_TRUE(Has(cells, cell)) << cell;
}

TEST(WorkbookEndToEnd, ABatchBeginsEachRowWithItsOrder) {
  const TempDir temp;
  const std::string orders = (temp / "orders.csv").string();
  TempDir::WriteFile(
      orders, "grade,thickness,width,length\nSS400,20,100,200\nSS400,20\nSS400,20,500,200\n");
  const std::string workbook = (temp / "rows.xlsx").string();
  const CliRun run = RunCli({"allocate", "--master", DataFile("master.csv"), "--requests", orders,
                             "--format", "xlsx", "--output", workbook});
  // The broken line sets the status to 2, yet the workbook is written with the other orders in it.
  EXPECT_EQ(run.status, 2);
  const std::vector<std::string> cells = Cells(workbook);
  for (const char* cell :
       {"A1=line", "B1=grade", "I1=division", "J1=商品ｺｰﾄﾞ", "A2#2", "B2=SS400", "C2#20", "D2#100",
        "E2#200", "G2#1", "J2=P-130", "A3#2", "J3=P-100", "A4#3", "J4=expected 4 fields, found 2",
        "A5#4", "D5#500", "J5=加工可能な材料がありません。"})
    EXPECT_TRUE(Has(cells, cell)) << cell;
}

// A spreadsheet's CSV in, the master's records out as a workbook: the codes
// and grades as the spreadsheet held them, the unreadable line left out.
TEST(WorkbookEndToEnd, FromASpreadsheetsCsvToAWorkbook) {
  const TempDir temp;
  const std::string sheet = (temp / "stock.csv").string();
  TempDir::WriteFile(sheet,
                     "\xEF\xBB\xBF"
                     "厚み,幅,商品コード,鋼種,形状,備考\r\n"
                     "20,100,\"P \"\"A\"\"\",一般構造用,3,\"two\r\nlines\"\r\n"
                     "20,100,\"P,B\",一般構造用,3,\r\n");
  const std::string workbook = (temp / "rows.xlsx").string();
  const CliRun run =
      RunCli({"allocate", "--master", sheet, "--grade", "一般構造用", "--thickness", "20",
              "--width", "100", "--length", "200", "--format", "xlsx", "--output", workbook});
  // A record that is left out is reported but does not change the status, since the other one
  // gives a result.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, sheet + ": read as a spreadsheet's CSV (a header row or quoted fields)\n" +
                         sheet + ": read as UTF-8 and converted to Shift-JIS (CP932)\n" + sheet +
                         ":4: 商品コードにコンマがあります\n");
  const std::vector<std::string> cells = Cells(workbook);
  EXPECT_TRUE(Has(cells, "A2=P \"A\"")) << testing::PrintToString(cells);
  EXPECT_TRUE(Has(cells, "B2=一般構造用 板 20.0x100.0"));
  EXPECT_TRUE(Has(cells, "C2#200"));
  EXPECT_FALSE(Has(cells, "A3=P,B"));
}

TEST(WorkbookEndToEnd, XlsxAndOutputGoTogether) {
  const std::vector<std::string> request = {"allocate", "--master", DataFile("master.csv"),
                                            "--grade",  "SS400",    "--thickness",
                                            "20",       "--width",  "100",
                                            "--length", "200"};
  // Each option is tried without its partner and must meet the same refusal. The first list spells
  // out its type because the loop takes the element type from it; the second is converted to that
  // type.
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{"--format", "xlsx"}, {"--output", "x.xlsx"}}) {
    std::vector<std::string> args = request;
    args.insert(args.end(), extra.begin(), extra.end());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "vantrel-cli: allocate: --format xlsx and --output FILE go together\n");
  }
}

}  // namespace
}  // namespace vantrel::cli::test
