#include "allocation/PlacedDrawing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "allocation/CutPicture.h"
#include "engine/AllocationParams.h"
#include "engine/AllocationResult.h"
#include "engine/CutRequest.h"

namespace vantrel {
namespace {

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
  EXPECT_NEAR(24, stock.x, 1e-9);
  EXPECT_NEAR(8.8, stock.y, 1e-9);
  EXPECT_NEAR(152, stock.width, 1e-9);
  EXPECT_NEAR(76, stock.height, 1e-9);
  EXPECT_NEAR(15.2, placed.areas[1].box.width, 1e-9);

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

TEST(PlaceCutPicture, PutsTheViewsSideBySideInAWideBoxAndStackedInATallOne) {
  AllocationResult row;
  row.errorH = 1;
  row.errorW = 2;
  row.cutLength = 200;
  CutRequest request;
  request.thickness = 20;
  request.width = 50;
  request.productLength = 200;
  const CutPicture picture = DrawCutPicture(row, request, AllocationParams{});

  const PlacedDrawing wide = PlaceCutPicture(picture, {0, 0, 300, 100}, 4);
  const PlacedDrawing tall = PlaceCutPicture(picture, {0, 0, 100, 300}, 4);
  for (const PlacedDrawing* placed : {&wide, &tall}) {
    ASSERT_FALSE(placed->areas.empty());
    for (const PlacedArea& area : placed->areas) {
      EXPECT_GE(area.box.x, 0);
      EXPECT_GE(area.box.y, 0);
    }
  }
  const Box& wideSection = wide.areas.front().box;
  const Box& wideSide = wide.areas.back().box;
  EXPECT_LE(wideSection.x + wideSection.width, 120) << "the section in the left 40 %";
  EXPECT_GE(wideSide.x, 120);
  EXPECT_LE(tall.areas.front().box.y + tall.areas.front().box.height, 150);
  EXPECT_GE(tall.areas.back().box.y, 150);
}

}  // namespace
}  // namespace vantrel
