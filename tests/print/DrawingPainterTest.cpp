/*
 * Runs cut pictures through the whole chain of DrawCutPicture, PlaceCutPicture and PaintDrawing
 * into an in-memory image, then judges the result by its pixels. One test compares fill colours at
 * the centres of areas and looks for ink where captions belong; the other feeds in extreme rows
 * and asks only that something is drawn.
 */
#include "print/DrawingPainter.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <string>

#include "allocation/CutPicture.h"
#include "allocation/PlacedDrawing.h"
#include "engine/AllocationParams.h"
#include "engine/AllocationResult.h"
#include "engine/CutRequest.h"

namespace vantrel {
namespace {

CutRequest Request() {
  CutRequest request;
  request.thickness = 20;
  request.width = 50;
  request.productLength = 200;
  request.quantity = 2;
  return request;
}

// A width two-cut of an 80 x 21 stock: a piece, a kerf and a 28 wide remnant.
AllocationResult WidthTwoCut() {
  AllocationResult row;
  row.method = CuttingMethod::WidthTwoCut;
  row.methodText = "幅2カット";
  row.lengthText = "200.0/401.9";
  row.errorH = 1;
  // The stock's 80 less the piece's 50 and this 28 leaves 2 for the kerf.
  row.remnantSize = 28;
  row.cutLength = 200;
  return row;
}

// The white fill matters because a new QImage is uninitialised and InkedPixels counts dark pixels.
// The painter ends before the image it paints on is returned.
QImage Painted(const PlacedDrawing& drawing, int width, int height, double pixelsPerUnit) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintDrawing(painter, drawing, pixelsPerUnit);
  painter.end();
  return image;
}

// Scales from drawing units to pixels, so `scale` must equal the pixelsPerUnit the image was
// painted with.
QRgb Centre(const QImage& image, const Box& box, double scale) {
  return image.pixel(static_cast<int>((box.x + box.width / 2) * scale),
                     static_cast<int>((box.y + box.height / 2) * scale));
}

// Counts pixels with a grey value below 128 in rows top to bottom - 1, clamped to the image; an
// empty range gives 0.
std::size_t InkedPixels(const QImage& image, int top, int bottom) {
  std::size_t count = 0;
  for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y) {
    for (int x = 0; x < image.width(); ++x) count += qGray(image.pixel(x, y)) < 128;
  }
  return count;
}

TEST(PaintDrawing, FillsEachAreaInItsStyleAndWritesTheTexts) {
  const CutPicture picture = DrawCutPicture(WidthTwoCut(), Request(), AllocationParams{});
  // Placed in millimetres, painted at 4 pixels per millimetre.
  const PlacedDrawing placed = PlaceCutPicture(picture, {0, 0, 160, 60}, 3.5);
  const QImage image = Painted(placed, 640, 240, 4);
  for (const PlacedArea& area : placed.areas) {
    if (area.kind != AreaKind::Piece && area.kind != AreaKind::Remnant) continue;
    EXPECT_EQ(QColor::fromRgb(StyleOf(area.kind).fill).rgb(), Centre(image, area.box, 4))
        << static_cast<int>(area.kind);
  }
  // Each caption's line holds ink.
  for (const PlacedText& text : placed.texts) {
    if (text.text != "幅2カット" && text.text != "200.0/401.9") continue;
    // The band reaches from one text size above text.y down to it: size 3.5 at 4 pixels per unit
    // is 14 rows, plus one for truncation.
    EXPECT_GT(InkedPixels(image, static_cast<int>((text.y - text.size) * 4),
                          static_cast<int>(text.y * 4) + 1),
              50u)
        << text.text;
  }
}

TEST(PaintDrawing, PaintsDegenerateRowsWithTheirTexts) {
  for (AllocationResult row : {WidthTwoCut(), AllocationResult{}}) {
    row.remnantSize = -40;  // a stock narrower than the piece and its kerf
    row.divisions = 1000;
    row.method = CuttingMethod::WidthDivisionWidthTwoCut;
    row.methodText = "幅2C幅1000等分";
    const CutPicture picture = DrawCutPicture(row, Request(), AllocationParams{});
    // The 2 x 2 box is far smaller than the text size of 12.
    for (const Box& box : {Box{0, 0, 320, 240}, Box{0, 0, 2, 2}}) {
      const QImage image = Painted(PlaceCutPicture(picture, box, 12), 320, 240, 1);
      EXPECT_GT(InkedPixels(image, 0, 240), 0u);
    }
  }
}

}  // namespace
}  // namespace vantrel
