// End-to-end runs of "vantrel-cli allocate --sheet" on data/master.csv, with
// the PDF checked as a user would: poppler's tools and zbarimg.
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

// Absolute paths, so the tools run here are the same ones SetUp looks for, whatever PATH holds.
constexpr const char* kPdfToText = "/usr/bin/pdftotext";
constexpr const char* kPdfInfo = "/usr/bin/pdfinfo";
constexpr const char* kPdfToPpm = "/usr/bin/pdftoppm";
constexpr const char* kZbarImg = "/usr/bin/zbarimg";

// 2 pieces 20 x 100 x 200: the 20 x 130 plate P-130 with a width two-cut ranks first.
const std::vector<std::string> kRequest = {"--grade",    "SS400", "--thickness", "20",
                                           "--width",    "100",   "--length",    "200",
                                           "--quantity", "2"};

// Each test runs the built program, then judges the PDF through the helpers below: the page count
// from pdfinfo, the text of one page from pdftotext, and the symbols from a rendered image. All
// files go into a folder of the test's own.
class SheetEndToEnd : public testing::Test {
 protected:
  // A missing tool fails the test instead of skipping it. A fatal failure in SetUp also keeps the
  // test body from running, so the helpers can count on the tools being there.
  void SetUp() override {
    for (const char* tool : {kPdfToText, kPdfInfo, kPdfToPpm, kZbarImg}) {
      ASSERT_TRUE(std::filesystem::exists(tool))
          << tool << " is missing: scripts/install-deps.sh installs it";
    }
  }

  // Supplies the subcommand and the sample master; `extra` follows them and holds the request and
  // output options.
  CliRun Allocate(std::vector<std::string> extra) {
    std::vector<std::string> args{"allocate", "--master", DataFile("master.csv")};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunCli(args);
  }

  // Reads the count from pdfinfo's "Pages:" line. Without such a line, as when the PDF is absent
  // or unreadable, the result is -1, which equals no expected count.
  int Pages(const std::string& pdf) {
    const std::string info = vantrel::test::RunProgram(kPdfInfo, {pdf}).out;
    const std::size_t at = info.find("Pages:");
    // The 6 is the length of "Pages:", and stoi skips the blanks that follow, so "Pages:   2"
    // gives 2.
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
  }

  std::string PageText(const std::string& pdf, int page) {
    const std::string number = std::to_string(page);
    // The same number as first and last page limits the text to that page, counted from 1; the
    // closing "-" sends it to standard output.
    return vantrel::test::RunProgram(kPdfToText, {"-f", number, "-l", number, pdf, "-"}).out;
  }

  // The symbols zbarimg reads off the first page at 200 dpi, sorted.
  std::vector<std::string> Barcodes(const std::string& pdf) {
    // A prefix without its ending: with -singlefile, pdftoppm adds only ".png" and no page number,
    // which gives the name that zbarimg is handed below.
    const std::string image = dir_ + "/page";
    vantrel::test::RunProgram(kPdfToPpm, {"-r", "200", "-png", "-singlefile", pdf, image});
    std::istringstream lines(vantrel::test::RunProgram(kZbarImg, {"-q", image + ".png"}).out);
    std::vector<std::string> symbols;
    for (std::string line; std::getline(lines, line);) symbols.push_back(line);
    // Sorting frees the comparison from the order in which zbarimg happens to find the symbols on
    // the page.
    std::sort(symbols.begin(), symbols.end());
    return symbols;
  }

  // Must stay declared before dir_, which is initialised from it; members are built in the order
  // of their declaration.
  const TempDir temp_;
  const std::string dir_ = temp_.Path();
};

TEST_F(SheetEndToEnd, WritesOnePagePerRowShownBesideTheListing) {
  const std::string pdf = dir_ + "/sheets.pdf";
  // Every call writes to the same `pdf` path, which lets the second run below show what happens to
  // an existing file.
  auto best = [&](const std::string& top) {
    std::vector<std::string> args = kRequest;
    args.insert(args.end(), {"--top", top, "--format", "csv", "--sheet", pdf});
    return Allocate(args);
  };
  const CliRun run = best("1");
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_EQ("", run.err);
  // The leading line break pins P-130 to the start of a line after the header, so the code can't
  // match somewhere inside another row.
  EXPECT_NE(std::string::npos, run.out.find("\nP-130,SS400 板 20.0x130.0,")) << run.out;

  EXPECT_EQ(1, Pages(pdf));
  const std::string text = PageText(pdf, 1);
  for (const char* expected : {"切断指示書", "P-130", "SS400 板 20.0x130.0", "幅2カット",
                               "200.0/401.9", "30.0", "0.30x0.00x0.00", "134.8", "1.91"}) {
    EXPECT_NE(std::string::npos, text.find(expected)) << expected << "\n" << text;
  }
  // zbarimg prints each symbol as type, colon and data. Both symbols must carry the item code,
  // listed here in the sorted order that Barcodes returns.
  EXPECT_EQ((std::vector<std::string>{"CODE-128:P-130", "QR-Code:P-130"}), Barcodes(pdf));

  // The next run replaces the file whole.
  ASSERT_EQ(0, best("2").status);
  // Two pages, not three: a file that had been appended to would hold the first run's page as
  // well.
  EXPECT_EQ(2, Pages(pdf));
}

TEST_F(SheetEndToEnd, ABatchOnTheStandardOutputIsOnePdfOfTheOrdersInFileOrder) {
  const std::string orders = dir_ + "/orders.csv";
  TempDir::WriteFile(orders,
                     "grade,thickness,width,length,allowance,quantity,rotation,division\n"
                     "SS400,20,100,200,0,2,0,0\n"
                     "SS400,20,120,300,0,1,1,1\n");
  const CliRun run = Allocate({"--requests", orders, "--top", "1", "--sheet", "-"});
  ASSERT_EQ(0, run.status) << run.err;
  // With "-" the PDF owns standard output, so a listing printed ahead of it would break this
  // check. The failure text is cut to 200 bytes because the rest is binary.
  ASSERT_TRUE(run.out.starts_with("%PDF-")) << "the PDF alone: " << run.out.substr(0, 200);
  const std::string pdf = dir_ + "/out.pdf";
  TempDir::WriteFile(pdf, run.out);
  ASSERT_EQ(2, Pages(pdf));
  EXPECT_NE(std::string::npos, PageText(pdf, 1).find("orders.csv:2"));
  EXPECT_NE(std::string::npos, PageText(pdf, 2).find("orders.csv:3"));
  // Only the second order sets rotation and division to 1, and its page has to show the word for
  // "not allowed".
  EXPECT_NE(std::string::npos, PageText(pdf, 2).find("不可"));
}

TEST_F(SheetEndToEnd, APathThatCannotBeWrittenIsReportedWithExitTwo) {
  std::vector<std::string> args = kRequest;
  args.insert(args.end(), {"--sheet", dir_ + "/missing/sheets.pdf"});
  const CliRun run = Allocate(args);
  EXPECT_EQ(2, run.status);
  EXPECT_TRUE(run.err.starts_with("vantrel-cli: sheets: ")) << run.err;
  EXPECT_NE(std::string::npos, run.err.find("missing/sheets.pdf")) << run.err;
  // The missing folder must not be created on the way to the failure.
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/missing"));
}

TEST_F(SheetEndToEnd, NoRowsWriteNoSheet) {
  const std::string pdf = dir_ + "/sheets.pdf";
  // The sample master yields nothing for thickness 90. That ends with status 1, and the path stays
  // untouched although it could have been written.
  const CliRun run = Allocate({"--grade", "SS400", "--thickness", "90", "--width", "100",
                               "--length", "200", "--sheet", pdf});
  EXPECT_EQ(1, run.status) << run.err;
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
}  // namespace vantrel::cli::test
