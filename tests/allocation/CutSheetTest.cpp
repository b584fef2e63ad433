/*
 * Checks the printed cut sheet as a placed drawing, before it is painted: its texts, its bounds on
 * the page and its barcodes. Input builds one complete UTF-8 sheet, and the tests change single
 * members of it to reach the special cases. ValueOf and HasText read the page's list of texts,
 * BarcodesOn its inked areas. The last test covers the step before the sheet, the conversion of a
 * row and a request from CP932 to UTF-8.
 */
#include "allocation/CutSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vantrel {
namespace {

// A 20 x 50 piece 200 long, two of them, from a 20 x 130 plate with a width
// two-cut and a division into two.
CutSheetInput Input() {
  CutSheetInput input;
  input.request.grade = "SS400";
  input.request.thickness = 20;
  input.request.width = 50;
  input.request.productLength = 200;
  input.request.machiningAllowance = 0.5f;
  input.request.quantity = 2;
  // The opposite of what the sheet shows for the equal division, which is not set here, so the
  // test sees both words, 不可 and 可.
  input.request.rotation = Choice::NotAllowed;
  input.params.kerf = 2;
  AllocationResult& row = input.row;
  row.productCode = "P-SS400-020-130         ";
  row.materialText = "SS400 板 20.0x130.0";
  row.lengthText = "200.0/200.0";
  row.method = CuttingMethod::WidthDivisionWidthTwoCut;
  row.divisions = 2;
  row.methodText = "幅2C幅2等分";
  row.cutLength = 200;
  // The rest of the plate's width: 130 less two pieces of 50 and two kerfs of 2.
  row.remnantSize = 26;
  row.divisionLength = 50;
  row.errorH = 1;
  row.cutCount = 3;
  // This and the mass below have more decimals than the sheet prints, so the test sees the
  // rounding: 123.46 to 123.5 and 0.8226 to 0.82.
  row.cutArea = 123.46f;
  row.remnantMass = 0.8226f;
  input.printedAt = "2027/01/01 09:30";
  input.order = "3行目";
  return input;
}

// The text that follows `label` on the page: the value on its line.
std::string ValueOf(const PlacedDrawing& page, const std::string& label) {
  // Relies on the page adding each value directly after its label, and takes the first text equal
  // to the label. Comparing i + 1 with the size keeps an empty list and a label at the very end
  // from reading past it. The fallback names the label in the failure message.
  for (std::size_t i = 0; i + 1 < page.texts.size(); ++i) {
    if (page.texts[i].text == label) return page.texts[i + 1].text;
  }
  return "(no " + label + ")";
}

// Compares whole texts, so a part of a longer text does not count.
bool HasText(const PlacedDrawing& page, const std::string& text) {
  return std::any_of(page.texts.begin(), page.texts.end(),
                     [&](const PlacedText& t) { return t.text == text; });
}

TEST(CutSheetPage, ListsTheRequestTheStockAndTheRowInTheListsFormats) {
  const PlacedDrawing page = CutSheetPage(Input());
  for (const char* text : {"切断指示書", "2027/01/01 09:30", "3行目", "製品情報", "材料",
                           "引当結果", "切断者", "確認"}) {
    EXPECT_TRUE(HasText(page, text)) << text;
  }
  EXPECT_EQ("SS400", ValueOf(page, "鋼種"));
  EXPECT_EQ("20.0", ValueOf(page, "厚み"));
  EXPECT_EQ("50.0", ValueOf(page, "幅"));
  EXPECT_EQ("200.0", ValueOf(page, "製品長"));
  EXPECT_EQ("0.5", ValueOf(page, "加工しろ"));
  EXPECT_EQ("2", ValueOf(page, "個数"));
  EXPECT_EQ("不可", ValueOf(page, "回転"));
  EXPECT_EQ("可", ValueOf(page, "等分切断"));
  // The trailing spaces belong to the code and must come through to the sheet.
  EXPECT_EQ("P-SS400-020-130         ", ValueOf(page, "商品ｺｰﾄﾞ"));
  EXPECT_EQ("SS400 板 20.0x130.0", ValueOf(page, "材料情報"));
  EXPECT_EQ("幅2C幅2等分", ValueOf(page, "切断方法"));
  EXPECT_EQ("200.0/200.0", ValueOf(page, "最小/必要長"));
  EXPECT_EQ("0", ValueOf(page, "姿勢"));
  EXPECT_EQ("200.0", ValueOf(page, "切断長1"));
  EXPECT_EQ("26.0", ValueOf(page, "切断長2"));
  EXPECT_EQ("50.0", ValueOf(page, "等分長"));
  EXPECT_EQ("1.00x0.00x0.00", ValueOf(page, "誤差寸法(HxWxD)"));
  EXPECT_EQ("3", ValueOf(page, "切断回数"));
  EXPECT_EQ("123.5", ValueOf(page, "切断面積"));
  EXPECT_EQ("0.82", ValueOf(page, "端尺質量"));
  // The picture's own texts: the method under the section, the remnant's width.
  EXPECT_EQ(2, std::count_if(page.texts.begin(), page.texts.end(),
                             [](const PlacedText& t) { return t.text == "幅2C幅2等分"; }));
  EXPECT_TRUE(HasText(page, "26.0"));
}

// Areas may touch the edges of the page but not cross them. For texts only the y position is
// checked, not how far they run sideways.
TEST(CutSheetPage, KeepsEverythingOnTheA4Page) {
  const PlacedDrawing page = CutSheetPage(Input());
  for (const PlacedArea& area : page.areas) {
    EXPECT_GE(area.box.x, 0);
    EXPECT_GE(area.box.y, 0);
    EXPECT_LE(area.box.x + area.box.width, kSheetWidth);
    EXPECT_LE(area.box.y + area.box.height, kSheetHeight);
  }
  for (const PlacedText& text : page.texts) {
    EXPECT_GT(text.y, 0) << text.text;
    EXPECT_LT(text.y, kSheetHeight) << text.text;
  }
  EXPECT_EQ(3, std::count_if(page.areas.begin(), page.areas.end(),
                             [](const PlacedArea& a) { return a.kind == AreaKind::Frame; }))
      << "the picture's frame and the two boxes for the marks";
}

// Where the page has ink: the Code 128 on the left, the QR code on the right.
std::pair<bool, bool> BarcodesOn(const PlacedDrawing& page) {
  // A bar counts for the half its left edge lies in. Only ink is looked at, so the frames and the
  // picture's areas do not count as barcodes.
  bool left = false, right = false;
  for (const PlacedArea& area : page.areas) {
    if (area.kind != AreaKind::Ink) continue;
    (area.box.x < kSheetWidth / 2 ? left : right) = true;
  }
  return {left, right};
}

// Follows what EncodeBarcode accepts: an ASCII code gets both symbols, one with kanji only the QR
// code, and an empty one neither. The page is still made each time.
TEST(CutSheetPage, PrintsTheCodeAsACode128AndAQrCodeWhereEachCanHoldIt) {
  CutSheetInput input = Input();
  EXPECT_EQ(std::make_pair(true, true), BarcodesOn(CutSheetPage(input)));
  input.row.productCode = "P-SS400黒皮-009-120     ";
  EXPECT_EQ(std::make_pair(false, true), BarcodesOn(CutSheetPage(input)));
  input.row.productCode.clear();
  EXPECT_EQ(std::make_pair(false, false), BarcodesOn(CutSheetPage(input)));
}

// A negative remnant and 500 divisions cannot be drawn to size, yet the list still gives the row's
// values as they are.
TEST(CutSheetPage, GivesTheNumbersOfARowWhosePictureCannotBeDrawn) {
  CutSheetInput input = Input();
  input.row.remnantSize = -3;
  input.row.divisions = 500;
  // Without an order the page must leave the text out and not place an empty one, which the last
  // check looks for.
  input.order.clear();
  const PlacedDrawing page = CutSheetPage(input);
  EXPECT_EQ("-3.0", ValueOf(page, "切断長2"));
  EXPECT_EQ("幅2C幅2等分", ValueOf(page, "切断方法"));
  EXPECT_FALSE(HasText(page, ""));
}

TEST(Utf8Row, ConvertsTheDesktopsTexts) {
  AllocationResult row;
  row.productCode = "P-\x8d\x95\x94\xe7";                   // "P-黒皮" in CP932
  // The digit 2 is written as \x32 because a hex escape takes in every hex digit that follows it.
  // Some second bytes are ASCII letters by themselves, such as 0x4a, so the text has to be
  // converted by whole characters.
  row.methodText = "\x95\x9d\x32\x83\x4a\x83\x62\x83\x67";  // "幅2カット"
  row.materialText = "SS400 \x94\xc2 20.0x130.0";           // "板"
  row.lengthText = "200.0/200.0";
  const AllocationResult utf8 = Utf8Row(row);
  EXPECT_EQ("P-黒皮", utf8.productCode);
  EXPECT_EQ("幅2カット", utf8.methodText);
  EXPECT_EQ("SS400 板 20.0x130.0", utf8.materialText);
  // Pure ASCII is the same in both encodings and comes back unchanged.
  EXPECT_EQ("200.0/200.0", utf8.lengthText);
  CutRequest request;
  request.grade = "SUS\x8d\x95";
  EXPECT_EQ("SUS黒", Utf8Request(request).grade);
}

}  // namespace
}  // namespace vantrel
