/*
 * Checks how a cut drawing given in millimetres is scaled and placed into a box together with its
 * texts. Small builders make the input: one drawing by hand, and pictures that DrawCutPicture
 * derives from a result row and a request. The single-drawing tests compare exact positions, while
 * the two-view tests pull the stock outlines out of the placed areas and compare their positions
 * and sizes. Those comparisons rest on the order of the outlines, the section before the side
 * view.
 */
#include "allocation/PlacedDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "allocation/CutPicture.h"
#include "engine/AllocationParams.h"
#include "engine/AllocationResult.h"
#include "engine/CutRequest.h"

namespace vantrel {
namespace {

// The product area is listed before the stock on purpose, so that a test can see the placing put
// the stock first.
Drawing Plate100By50() {
  Drawing drawing;
  drawing.width = 100;
  drawing.height = 50;
  drawing.areas = {{AreaKind::Product, 0, 0, 10, 10}, {AreaKind::Stock, 0, 0, 100, 50}};
  drawing.dimensions = {{0, 0, 100, 0, DimensionSide::Above, "100.0"},
                        {0, 0, 0, 50, DimensionSide::Left, "50.0"}};
  drawing.caption = "1カット";
  return drawing;
}

TEST(PlaceDrawing, FitsTheDrawingToScaleWithRoomForItsTexts) {
  // Room 200 - 2 x 5 x 4 = 160 wide, 100 - 6 x 4 = 76 high: the height decides, 1.52 per mm.
  const PlacedDrawing placed = PlaceDrawing(Plate100By50(), {0, 0, 200, 100}, 4);
  ASSERT_EQ(2u, placed.areas.size());
  EXPECT_EQ(AreaKind::Stock, placed.areas[0].kind) << "outlines are painted over fills";
  const Box& stock = placed.areas[0].box;
  // The 152 wide stock is centred, (200 - 152) / 2 = 24. Of the 24 kept free in height, 8.8 lie
  // above it and 15.2 below.
  EXPECT_NEAR(24, stock.x, 1e-9);
  EXPECT_NEAR(8.8, stock.y, 1e-9);
  EXPECT_NEAR(152, stock.width, 1e-9);
  EXPECT_NEAR(76, stock.height, 1e-9);
  EXPECT_NEAR(15.2, placed.areas[1].box.width, 1e-9);

  // The texts come in the order of the dimensions, with the caption last.
  ASSERT_EQ(3u, placed.texts.size());
  EXPECT_EQ("100.0", placed.texts[0].text);
  EXPECT_EQ(TextAlign::Middle, placed.texts[0].align);
  EXPECT_NEAR(100, placed.texts[0].x, 1e-9);
  EXPECT_LT(placed.texts[0].y, stock.y) << "the width stands above the stock";
  EXPECT_EQ(TextAlign::End, placed.texts[1].align);
  EXPECT_LT(placed.texts[1].x, stock.x) << "the thickness stands left of it";
  EXPECT_EQ("1カット", placed.texts[2].text);
  EXPECT_GT(placed.texts[2].y, stock.y + stock.height);
  EXPECT_LE(placed.texts[2].y, 100);
  EXPECT_EQ(6u, placed.lines.size()) << "two dimension lines with their end marks";
}

// A width of 0 gives no scale to divide by, and the two small boxes leave less than no room once
// the margins for texts of size 4 are taken off.
TEST(PlaceDrawing, KeepsTheTextsOfADrawingWithoutExtent) {
  Drawing drawing = Plate100By50();
  drawing.width = 0;
  drawing.areas.clear();
  for (const Box& box : {Box{0, 0, 200, 100}, Box{0, 0, 1, 1}, Box{0, 0, 0, 0}}) {
    const PlacedDrawing placed = PlaceDrawing(drawing, box, 4);
    ASSERT_EQ(3u, placed.texts.size());
    for (const PlacedText& text : placed.texts) {
      EXPECT_TRUE(std::isfinite(text.x) && std::isfinite(text.y));
    }
    for (const PlacedLine& line : placed.lines) {
      EXPECT_TRUE(std::isfinite(line.x1) && std::isfinite(line.y1) && std::isfinite(line.x2) &&
                  std::isfinite(line.y2));
    }
  }
}

// The errors are added to the requested size, so the section is 50 + 2 = 52 wide and 20 + 1 = 21
// high.
CutPicture PictureOfCut(float cutLength) {
  AllocationResult row;
  row.errorH = 1;
  row.errorW = 2;
  row.cutLength = cutLength;
  CutRequest request;
  request.thickness = 20;
  request.width = 50;
  request.productLength = cutLength;
  return DrawCutPicture(row, request, AllocationParams{});
}

// The stock outlines of the two views, the section's first.
std::pair<Box, Box> Stocks(const PlacedDrawing& placed) {
  std::vector<Box> stocks;
  for (const PlacedArea& area : placed.areas) {
    if (area.kind == AreaKind::Stock) stocks.push_back(area.box);
  }
  // A function that returns a value cannot use ASSERT_EQ, so at() below stops the test by an
  // exception if an outline is missing.
  EXPECT_EQ(2u, stocks.size());
  return {stocks.at(0), stocks.at(1)};
}

TEST(PlaceCutPicture, PutsTheViewsSideBySideInAWideBoxAndStackedInATallOne) {
  // A 52 x 21 section, a 200 cut: one scale serves both views.
  const CutPicture picture = PictureOfCut(200);
  const auto [wideSection, wideSide] = Stocks(PlaceCutPicture(picture, {0, 0, 300, 100}, 4));
  EXPECT_LT(wideSection.x + wideSection.width, wideSide.x);
  EXPECT_NEAR(wideSection.height, wideSide.height, 1e-9) << "both 21 thick at one scale";
  EXPECT_GE(wideSection.x, 0);
  EXPECT_LE(wideSide.x + wideSide.width, 300);

  // A 40 cut is about as long as the section is wide: one scale in a tall box too.
  const auto [tallSection, tallSide] =
      Stocks(PlaceCutPicture(PictureOfCut(40), {0, 0, 100, 300}, 4));
  EXPECT_LT(tallSection.y + tallSection.height, tallSide.y);
  EXPECT_NEAR(tallSection.height, tallSide.height, 1e-9);
  EXPECT_LE(tallSide.y + tallSide.height, 300);
}

TEST(PlaceCutPicture, GivesEachViewItsOwnScaleWhenOneWouldShrinkTheSection) {
  // A 5000 cut beside a 52 x 21 section: the section keeps a readable size.
  const auto [section, side] = Stocks(PlaceCutPicture(PictureOfCut(5000), {0, 0, 300, 100}, 4));
  // Both views are 21 thick, so the ratio of their heights is the ratio of their scales. At one
  // scale 5000 mm in a box of 300 would leave the section about 1 high.
  EXPECT_GT(section.height, side.height * 10);
  EXPECT_LE(section.x + section.width, 120) << "the section in the left 40 %";
  EXPECT_GE(side.x, 120);
}

}  // namespace
}  // namespace vantrel
