#include "print/SheetPdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "allocation/CutSheet.h"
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
      ASSERT_TRUE(std::filesystem::exists(tool))
          << tool << " is missing: scripts/install-deps.sh installs it";
    }
  }

  std::string Write(const std::vector<CutSheetInput>& sheets) {
    std::vector<PlacedDrawing> pages;
    for (const CutSheetInput& sheet : sheets) pages.push_back(CutSheetPage(sheet));
    const std::optional<std::string> pdf = SheetPdf(pages, "切断指示書");
    EXPECT_TRUE(pdf);
    return dir_.Write("sheets.pdf", pdf.value_or("")).string();
  }

  // What zbarimg reads off page `page` rendered at 200 dpi.
  std::string Decoded(const std::string& pdf, int page) {
    const std::string prefix = (dir_ / "page").string();
    const std::string number = std::to_string(page);
    EXPECT_EQ(0, test::RunProgram(kPdfToPpm, {"-r", "200", "-png", "-singlefile", "-f", number,
                                              "-l", number, pdf, prefix})
                     .status);
    // One line per symbol, sorted: zbarimg gives them in an order of its own.
    std::istringstream lines(test::RunProgram(kZbarImg, {"-q", prefix + ".png"}).out);
    std::vector<std::string> symbols;
    for (std::string line; std::getline(lines, line);) symbols.push_back(line);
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

  const test::ProgramRun fonts = test::RunProgram(kPdfFonts, {pdf});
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
  EXPECT_EQ("QR-Code:" + codes[2] + "\n", Decoded(pdf, 3));
}

TEST_F(SheetPdfFile, ARowWhosePictureCannotBeDrawnStillGivesItsNumbers) {
  CutSheetInput sheet = Sheet("");
  sheet.row.method = CuttingMethod::WidthDivisionThicknessTwoCut;
  sheet.row.divisions = 0;
  sheet.row.remnantSize = -12.5f;
  sheet.row.cutLength = 0;
  const std::string pdf = Write({sheet});
  const std::string text = test::RunProgram(kPdfToText, {pdf, "-"}).out;
  EXPECT_NE(std::string::npos, text.find("-12.5")) << text;
  EXPECT_NE(std::string::npos, text.find("切断指示書"));
}

}  // namespace
}  // namespace vantrel
