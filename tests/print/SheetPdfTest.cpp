/*
 * Prints cut sheets to a PDF and reads the result back with outside command-line tools, so the
 * checks rest on the finished file's text, fonts and barcodes. A test builds its input with Sheet,
 * Write turns that into pages and saves one PDF in the fixture's temporary folder, and the poppler
 * and zbar programs then run on the returned path. Decoded handles one page at a time; the
 * sample-master test renders all pages in one run and compares sorted lists, since the images are
 * not read in page order.
 */
#include "print/SheetPdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "allocation/CutSheet.h"
#include "platform/text/Cp932.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace vantrel {
namespace {

// The tools a user checks a PDF with (Debian poppler-utils and zbar-tools).
constexpr const char* kPdfToText = "/usr/bin/pdftotext";
constexpr const char* kPdfInfo = "/usr/bin/pdfinfo";
constexpr const char* kPdfFonts = "/usr/bin/pdffonts";
constexpr const char* kPdfToPpm = "/usr/bin/pdftoppm";
constexpr const char* kZbarImg = "/usr/bin/zbarimg";

// Some figures carry more digits than the sheet prints, so the rounding shows: 134.77 comes out as
// 134.8, 1.913 as 1.91, and 30.05f as 30.0 because the nearest float lies just below 30.05. A test
// that needs other values changes them on the returned copy.
CutSheetInput Sheet(const std::string& productCode) {
  CutSheetInput input;
  input.request.grade = "SS400";
  input.request.thickness = 20;
  input.request.width = 100;
  input.request.productLength = 200;
  input.request.quantity = 2;
  AllocationResult& row = input.row;
  row.productCode = productCode;
  row.materialText = "SS400 板 20.0x130.0";
  row.lengthText = "200.0/401.9";
  row.method = CuttingMethod::WidthTwoCut;
  row.methodText = "幅2カット";
  row.cutLength = 200;
  row.remnantSize = 30.05f;
  row.errorH = 0.3f;
  row.cutCount = 4;
  row.cutArea = 134.77f;
  row.remnantMass = 1.913f;
  input.printedAt = "2027/01/01 09:30";
  return input;
}

class SheetPdfFile : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {kPdfToText, kPdfInfo, kPdfFonts, kPdfToPpm, kZbarImg}) {
      // A fatal failure in SetUp keeps the test body from running, so a missing tool gives this
      // message instead of a row of failures on empty output.
      ASSERT_TRUE(std::filesystem::exists(tool))
          << tool << " is missing: scripts/install-deps.sh installs it";
    }
  }

  std::string Write(const std::vector<CutSheetInput>& sheets) {
    std::vector<PlacedDrawing> pages;
    for (const CutSheetInput& sheet : sheets) pages.push_back(CutSheetPage(sheet));
    const std::optional<std::string> pdf = SheetPdf(pages, "切断指示書");
    EXPECT_TRUE(pdf);
    // When printing fails, the failure is recorded above and an empty file is written, so the
    // caller still gets a path to go on with. The name is fixed, so a second call in one test uses
    // the same path.
    return dir_.Write("sheets.pdf", pdf.value_or("")).string();
  }

  // What zbarimg reads off page `page` rendered at 200 dpi.
  std::string Decoded(const std::string& pdf, int page) {
    const std::string prefix = (dir_ / "page").string();
    const std::string number = std::to_string(page);
    // With -singlefile the image name gets no page number and is just page.png. Each call renders
    // to that name, so an image has to be decoded before the next page is rendered.
    EXPECT_EQ(0, test::RunProgram(kPdfToPpm, {"-r", "200", "-png", "-singlefile", "-f", number,
                                              "-l", number, pdf, prefix})
                     .status);
    // One line per symbol, sorted: zbarimg gives them in an order of its own.
    std::istringstream lines(test::RunProgram(kZbarImg, {"-q", prefix + ".png"}).out);
    std::vector<std::string> symbols;
    for (std::string line; std::getline(lines, line);) symbols.push_back(line);
    // Sorting puts CODE-128 before QR-Code, the order in which the expected strings are written.
    std::sort(symbols.begin(), symbols.end());
    std::string sorted;
    for (const std::string& symbol : symbols) sorted += symbol + "\n";
    return sorted;
  }

  test::TempDir dir_;
};

TEST_F(SheetPdfFile, HoldsOnePagePerRowWithTheRowsTextsInAnEmbeddedFont) {
  const std::string pdf = Write({Sheet("P-SS400-020-130         "), Sheet("K-SS400-016")});
  const std::string info = test::RunProgram(kPdfInfo, {pdf}).out;
  EXPECT_NE(std::string::npos, info.find("Pages:           2\n")) << info;
  EXPECT_NE(std::string::npos, info.find("(A4)")) << info;

  const test::ProgramRun fonts = test::RunProgram(kPdfFonts, {pdf});
  // This check has to be fatal: without the font, find gives npos, and substr throws when it
  // starts there.
  ASSERT_NE(std::string::npos, fonts.out.find("IPAGothic")) << fonts.out;
  const std::string fontLine = fonts.out.substr(fonts.out.find("IPAGothic"));
  EXPECT_NE(std::string::npos, fontLine.find(" yes ")) << "embedded: " << fonts.out;

  const test::ProgramRun text = test::RunProgram(kPdfToText, {"-f", "2", "-l", "2", pdf, "-"});
  for (const char* expected :
       {"切断指示書", "2027/01/01 09:30", "K-SS400-016", "幅2カット", "SS400 板 20.0x130.0",
        "200.0/401.9", "30.0", "0.30x0.00x0.00", "134.8", "1.91", "切断者", "確認"}) {
    EXPECT_NE(std::string::npos, text.out.find(expected)) << expected << "\n" << text.out;
  }
}

TEST_F(SheetPdfFile, EveryBarcodeReadsBackAsTheExactProductCode) {
  // The longest code with the master's trailing spaces, one with spaces inside,
  // and one with Japanese characters, which only the QR code can hold.
  const std::string codes[] = {"P-SS400-006-050         ", "AB 12 CD", "P-SS400黒皮-009-120     "};
  const std::string pdf = Write({Sheet(codes[0]), Sheet(codes[1]), Sheet(codes[2])});
  EXPECT_EQ("CODE-128:" + codes[0] + "\nQR-Code:" + codes[0] + "\n", Decoded(pdf, 1));
  EXPECT_EQ("CODE-128:" + codes[1] + "\nQR-Code:" + codes[1] + "\n", Decoded(pdf, 2));
  // The whole output is compared, so this also shows that page 3 carries no Code 128: one more
  // symbol would add a line.
  EXPECT_EQ("QR-Code:" + codes[2] + "\n", Decoded(pdf, 3));
}

// The product codes of the sample master, as its first fields hold them.
std::vector<std::string> SampleCodes() {
  std::ifstream master(VANTREL_SAMPLES "/master.csv", std::ios::binary);
  std::vector<std::string> codes;
  for (std::string line; std::getline(master, line);) {
    // The line can be cut while still in CP932, because the second byte of a two-byte character is
    // 0x40 or above and a comma is 0x2C. A line without a comma is taken whole. If the file cannot
    // be opened the list stays empty, which the caller's size check catches.
    codes.push_back(text::Cp932ToUtf8Lossy(line.substr(0, line.find(','))));
  }
  return codes;
}

TEST_F(SheetPdfFile, EveryCodeOfTheSampleMasterReadsBack) {
  const std::vector<std::string> codes = SampleCodes();
  ASSERT_GT(codes.size(), 400u);
  std::vector<CutSheetInput> sheets;
  for (const std::string& code : codes) sheets.push_back(Sheet(code));
  const std::string pdf = Write(sheets);

  // Only the band of the barcodes, at 200 dpi, all pages read by one zbarimg.
  const std::string prefix = (dir_ / "band").string();
  // A4 at 200 dpi is 1654 pixels wide (210 / 25.4 * 200 = 1653.5), so the band covers the full
  // width and pixel rows 1700 to 2029. If the sheet's layout moves a barcode out of those rows,
  // this test no longer finds it.
  ASSERT_EQ(0, test::RunProgram(kPdfToPpm, {"-r", "200", "-gray", "-y", "1700", "-H", "330", "-W",
                                            "1654", "-png", pdf, prefix})
                   .status);
  std::vector<std::string> args{"-q"};
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
    if (entry.path().extension() == ".png") args.push_back(entry.path().string());
  }
  // The extra one is the leading -q: 401 codes need 402 arguments.
  ASSERT_EQ(codes.size() + 1, args.size()) << "one image a page";
  std::istringstream lines(test::RunProgram(kZbarImg, args).out);
  std::vector<std::string> qr, code128;
  for (std::string line; std::getline(lines, line);) {
    // The prefixes are 8 and 9 characters long; what follows is kept as it is, trailing spaces
    // included.
    if (line.starts_with("QR-Code:")) qr.push_back(line.substr(8));
    if (line.starts_with("CODE-128:")) code128.push_back(line.substr(9));
  }
  std::vector<std::string> ascii;
  std::copy_if(codes.begin(), codes.end(), std::back_inserter(ascii), [](const std::string& c) {
    // Bytes of a Japanese character in UTF-8 are 0x80 or above. They fail this test whether char
    // is signed (negative, below 0x20) or unsigned (above 0x7e).
    return std::all_of(c.begin(), c.end(), [](char ch) { return ch >= 0x20 && ch <= 0x7e; });
  });
  ASSERT_LT(ascii.size(), codes.size()) << "the sample holds codes with Japanese characters";
  std::sort(qr.begin(), qr.end());
  std::sort(code128.begin(), code128.end());
  std::vector<std::string> all = codes;
  std::sort(all.begin(), all.end());
  std::sort(ascii.begin(), ascii.end());
  // Sorted vectors keep repeats, so a code that stands twice in the master must also be read back
  // twice.
  EXPECT_EQ(all, qr) << "every page's QR code";
  EXPECT_EQ(ascii, code128) << "the Code 128 of every code it can hold";
}

TEST_F(SheetPdfFile, ARowWhosePictureCannotBeDrawnStillGivesItsNumbers) {
  CutSheetInput sheet = Sheet("");
  sheet.row.method = CuttingMethod::WidthDivisionThicknessTwoCut;
  sheet.row.divisions = 0;
  sheet.row.remnantSize = -12.5f;
  sheet.row.cutLength = 0;
  // Write already fails the test if these values give no PDF; the search below then shows that the
  // negative remnant is printed with its sign.
  const std::string pdf = Write({sheet});
  const std::string text = test::RunProgram(kPdfToText, {pdf, "-"}).out;
  EXPECT_NE(std::string::npos, text.find("-12.5")) << text;
  EXPECT_NE(std::string::npos, text.find("切断指示書"));
}

}  // namespace
}  // namespace vantrel
