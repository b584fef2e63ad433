/*
 * Lays out the A4 cut instruction sheet as areas, lines and texts at fixed millimetre positions.
 * CutSheetPage works from top to bottom: the title, two label columns side by side, the framed cut
 * picture, the codes and the boxes to sign in. The helpers append to the same page and nothing is
 * moved afterwards, so a new row must fit the room left above the picture. Texts go onto the page
 * as they come, so a caller holding CP932 passes its row and request through Utf8Row and
 * Utf8Request first.
 */
#include "allocation/CutSheet.h"

#include <optional>
#include <string_view>

#include "allocation/Barcode.h"
#include "allocation/CutPicture.h"
#include "allocation/ResultColumns.h"
#include "base/NumberFormat.h"
#include "platform/text/Cp932.h"

namespace vantrel {
namespace {

constexpr double kMargin = 15.0;
constexpr double kTitleSize = 8.0;
constexpr double kHeadingSize = 4.2;
constexpr double kTextSize = 3.5;
constexpr double kPictureTextSize = 3.0;
constexpr double kRowHeight = 6.5;

// The result columns the sheet lists beside the request, in the list's order;
// the product code and the material text stand with the stock.
constexpr ResultColumn kResultRows[] = {
    ResultColumn::Method,      ResultColumn::Lengths,     ResultColumn::Posture,
    ResultColumn::CutLength,   ResultColumn::RemnantSize, ResultColumn::DivisionLength,
    ResultColumn::Errors,      ResultColumn::CutCount,    ResultColumn::CutArea,
    ResultColumn::RemnantMass,
};

// A column missing from the desktop's list gives an empty title, and its row is then printed with
// the value alone.
std::string_view TitleOf(ResultColumn column) {
  for (const ResultColumnInfo& info : DesktopResultColumns()) {
    if (info.content == column) return info.title;
  }
  return {};
}

// Only Choice::Allowed reads as 可; any other number prints 不可.
std::string ChoiceText(std::int32_t choice) { return choice == Choice::Allowed ? "可" : "不可"; }

// A column of label and value lines, each ruled off below.
class LabelColumn {
 public:
  LabelColumn(PlacedDrawing& page, double x, double valueX, double right, double y)
      : page_(page), x_(x), valueX_(valueX), right_(right), y_(y) {}

  void Heading(std::string text) {
    // The step comes before the drawing, so the y given to the constructor lies one row above the
    // first baseline: 32 puts the first heading at 38.5.
    y_ += kRowHeight;
    page_.texts.push_back({x_, y_, std::move(text), TextAlign::Start, kHeadingSize});
    page_.lines.push_back({x_, y_ + 1.5, right_, y_ + 1.5});
  }

  void Row(std::string_view label, std::string value) {
    y_ += kRowHeight;
    page_.texts.push_back({x_ + 2, y_, std::string(label), TextAlign::Start, kTextSize});
    page_.texts.push_back({valueX_, y_, std::move(value), TextAlign::Start, kTextSize});
  }

  double Bottom() const { return y_; }

 private:
  PlacedDrawing& page_;
  double x_;
  double valueX_;
  double right_;
  double y_;
};

void AddBarcode(PlacedDrawing& page, BarcodeKind kind, std::string_view data, const Box& box) {
  const std::optional<BarcodeSymbol> symbol = EncodeBarcode(kind, data);
  // Data the symbology cannot hold leaves its place blank: a product code with kanji gets no Code
  // 128, while the QR code is still tried.
  if (!symbol) return;
  for (PlacedArea& bar : PlaceBarcode(*symbol, kind, box)) page.areas.push_back(bar);
}

void AddSignBox(PlacedDrawing& page, std::string label, const Box& box) {
  page.areas.push_back({AreaKind::Frame, box});
  page.texts.push_back({box.x + 2, box.y + 5, std::move(label), TextAlign::Start, kTextSize});
  page.lines.push_back({box.x, box.y + 7, box.x + box.width, box.y + 7});
}

}  // namespace

AllocationResult Utf8Row(const AllocationResult& cp932Row) {
  // The copy carries the numbers over unchanged. Converting a row twice would read UTF-8 bytes as
  // CP932 and garble its texts.
  AllocationResult row = cp932Row;
  row.productCode = text::Cp932ToUtf8Lossy(cp932Row.productCode);
  row.materialText = text::Cp932ToUtf8Lossy(cp932Row.materialText);
  row.lengthText = text::Cp932ToUtf8Lossy(cp932Row.lengthText);
  row.methodText = text::Cp932ToUtf8Lossy(cp932Row.methodText);
  return row;
}

CutRequest Utf8Request(const CutRequest& cp932Request) {
  CutRequest request = cp932Request;
  request.grade = text::Cp932ToUtf8Lossy(cp932Request.grade);
  return request;
}

PlacedDrawing CutSheetPage(const CutSheetInput& input) {
  const AllocationResult& row = input.row;
  const CutRequest& request = input.request;
  const double right = kSheetWidth - kMargin;
  PlacedDrawing page;
  page.textSize = kTextSize;

  page.texts.push_back({kMargin, 25, "切断指示書", TextAlign::Start, kTitleSize});
  page.texts.push_back({right, 20, input.printedAt, TextAlign::End, kTextSize});
  if (!input.order.empty())
    page.texts.push_back({right, 26, input.order, TextAlign::End, kTextSize});
  page.lines.push_back({kMargin, 29, right, 29});

  // Two headings and ten rows take twelve steps of 6.5 and end at 110. Two more would reach 123; a
  // third would run into the picture's frame at 128.
  LabelColumn left(page, kMargin, 48, 100, 32);
  left.Heading("製品情報");
  left.Row("鋼種", request.grade);
  left.Row("厚み", FormatTenths(request.thickness));
  left.Row("幅", FormatTenths(request.width));
  left.Row("製品長", FormatTenths(request.productLength));
  left.Row("加工しろ", FormatTenths(request.machiningAllowance));
  left.Row("個数", std::to_string(request.quantity));
  left.Row("回転", ChoiceText(request.rotation));
  left.Row("等分切断", ChoiceText(request.equalDivision));
  left.Heading("材料");
  left.Row(TitleOf(ResultColumn::ProductCode), row.productCode);
  left.Row(TitleOf(ResultColumn::Material), row.materialText);

  LabelColumn results(page, 110, 148, right, 32);
  results.Heading("引当結果");
  for (const ResultColumn column : kResultRows) {
    results.Row(TitleOf(column), ResultCellText(row, column));
  }

  const Box pictureBox{kMargin, 128, right - kMargin, 88};
  page.areas.push_back({AreaKind::Frame, pictureBox});
  // The stock's size is worked out from the row's errors, the padded request and the kerf, so all
  // three must belong to the same run or the picture shows another cut.
  const CutPicture picture = DrawCutPicture(row, request, input.params);
  PlacedDrawing placed = PlaceCutPicture(
      picture, {pictureBox.x + 2, pictureBox.y + 2, pictureBox.width - 4, pictureBox.height - 4},
      kPictureTextSize);
  // The order is kept as placed: within each view fills come before outlines, and the products
  // would vanish under their pieces otherwise.
  page.areas.insert(page.areas.end(), placed.areas.begin(), placed.areas.end());
  page.lines.insert(page.lines.end(), placed.lines.begin(), placed.lines.end());
  page.texts.insert(page.texts.end(), placed.texts.begin(), placed.texts.end());

  AddBarcode(page, BarcodeKind::Code128, row.productCode, {kMargin, 224, 120, 18});
  // Printed even when no bars were drawn, so the code can still be read by eye.
  page.texts.push_back({kMargin + 60, 248, row.productCode, TextAlign::Middle, kTextSize});
  AddBarcode(page, BarcodeKind::QrCode, row.productCode, {right - 34, 221, 34, 34});

  AddSignBox(page, "切断者", {right - 82, 260, 38, 22});
  AddSignBox(page, "確認", {right - 38, 260, 38, 22});
  return page;
}

}  // namespace vantrel
