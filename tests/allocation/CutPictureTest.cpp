/*
 * Checks the section and side drawings that DrawCutPicture makes of a result row. A Case holds a
 * row's numbers with the section areas worked out by hand; RowOf turns it into the engine's row,
 * and ExpectSameAreas compares the area lists without regard to order. The side view and the texts
 * have their own tests, which pick single cases by name. A second table of odd rows asks only for
 * positive sizes, no remnant and the texts kept. Request and Params are shared throughout, so
 * changing a number there changes the expected areas too.
 */
#include "allocation/CutPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/AllocationParams.h"
#include "engine/AllocationResult.h"
#include "engine/CutRequest.h"

namespace vantrel {

// GoogleTest finds PrintTo through the namespace of the argument's type, so this one stands in
// vantrel itself and not in the unnamed namespace below. The names are indexed by the enum's value
// and must keep the order of AreaKind.
void PrintTo(const DrawnArea& area, std::ostream* out) {
  static const char* const kNames[] = {"Stock",   "Piece", "Product", "Kerf",
                                       "Remnant", "Ink",   "Frame"};
  *out << kNames[static_cast<int>(area.kind)] << "(" << area.x << ", " << area.y << ", "
       << area.width << " x " << area.height << ")";
}

namespace {

using K = AreaKind;

// A 20 x 50 piece 200 long, with a kerf of 2: small numbers to work out by hand.
CutRequest Request() {
  CutRequest request;
  request.grade = "SS400";
  request.thickness = 20;
  request.width = 50;
  request.productLength = 200;
  request.quantity = 2;
  return request;
}

AllocationParams Params() {
  // Only the kerf is set, the rest stays at the defaults. Each kerf strip in the expected areas is
  // therefore 2 across.
  AllocationParams params;
  params.kerf = 2;
  return params;
}

// A row as the engine gives it; the errors are those of the padded thickness,
// width and length, wherever the posture lays them.
struct Case {
  const char* name;
  // Which of the piece's sizes lies along the section's height, its width and the bar's length.
  // Posture 0 lays thickness, width and length there; posture 1 swaps the last two, so its block
  // is 200 wide and its cut length 50.
  std::int32_t posture;
  CuttingMethod method;
  // The number of equal pieces along the divided axis, 1 for a method that does not divide.
  std::int32_t divisions;
  // Each error follows its own size of the piece, not the axis of the drawing. In
  // Posture2SingleCut errorD = 3 belongs to the length of 200, which stands upright there, so the
  // stock is 203 high.
  float errorH, errorW, errorD;
  // The strip left beyond the last kerf on the trimmed axis, 0 where nothing is trimmed.
  // WidthTwoCut has 50 + 2 + 28 = 80 of stock width.
  float remnantSize;
  // The size along the bar, which the section does not show; the side view draws it.
  float cutLength;
  // One divided piece with its error, 50 + 1 = 51 in WidthDivision, and 0 for a method that does
  // not divide. Two of them and one kerf give the stock width, 2 x 51 + 2 = 104.
  float divisionLength;
  std::vector<DrawnArea> section;  // worked out by hand
};

// Case is in the unnamed namespace, so its PrintTo has to be here as well to be found.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The method text is a fixed word that the section's caption can be compared with. Members that a
// Case does not carry, such as the length text, keep their defaults, and a test that needs them
// sets them afterwards.
AllocationResult RowOf(const Case& c) {
  AllocationResult row;
  row.posture = c.posture;
  row.method = c.method;
  row.divisions = c.divisions;
  row.methodText = "method";
  row.errorH = c.errorH;
  row.errorW = c.errorW;
  row.errorD = c.errorD;
  row.remnantSize = c.remnantSize;
  row.cutLength = c.cutLength;
  row.divisionLength = c.divisionLength;
  return row;
}

// Orders by kind first, then by place and size, so a case may list its areas in whatever order
// reads best. It also means that the order of drawing is not checked.
std::vector<DrawnArea> Sorted(std::vector<DrawnArea> areas) {
  std::sort(areas.begin(), areas.end(), [](const DrawnArea& a, const DrawnArea& b) {
    return std::tie(a.kind, a.x, a.y, a.width, a.height) <
           std::tie(b.kind, b.x, b.y, b.width, b.height);
  });
  return areas;
}

// Compares to a hundredth of a millimetre: the row's sizes are single precision.
void ExpectSameAreas(const std::vector<DrawnArea>& expected, const std::vector<DrawnArea>& drawn) {
  const std::vector<DrawnArea> want = Sorted(expected);
  const std::vector<DrawnArea> got = Sorted(drawn);
  // The loop below indexes both lists by the length of the first, so a difference in count has to
  // end the comparison here. The whole drawn list is printed, because a count alone would not tell
  // which area is extra or absent.
  ASSERT_EQ(want.size(), got.size()) << ::testing::PrintToString(got);
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(want[i].kind, got[i].kind) << i;
    EXPECT_NEAR(want[i].x, got[i].x, 0.01) << ::testing::PrintToString(got[i]);
    EXPECT_NEAR(want[i].y, got[i].y, 0.01) << ::testing::PrintToString(got[i]);
    EXPECT_NEAR(want[i].width, got[i].width, 0.01) << ::testing::PrintToString(got[i]);
    EXPECT_NEAR(want[i].height, got[i].height, 0.01) << ::testing::PrintToString(got[i]);
  }
}

class CutPictureSection : public ::testing::TestWithParam<Case> {};

// Runs once for each row of kCases. A method that both divides and trims has two kinds of kerf: in
// WidthDivisionWidthTwoCut the one at 50 parts the pieces and the one at 102 parts the block, 2 x
// 50 + 2 = 102 wide, from the remnant.
TEST_P(CutPictureSection, PlacesPiecesKerfsAndRemnantAsTheRowSays) {
  const Case& c = GetParam();
  const CutPicture picture = DrawCutPicture(RowOf(c), Request(), Params());
  ExpectSameAreas(c.section, picture.section.areas);
  EXPECT_EQ("method", picture.section.caption);
}

// Ta 20, Wa 50, La 200, kerf 2. Each stock size is the padded size plus its
// error (times n and with n - 1 kerfs on a divided axis), or the block, the
// kerf and the remnant on a trimmed axis.
const Case kCases[] = {
    {"SingleCut",
     0,
     CuttingMethod::SingleCut,
     1,
     1,
     2,
     0,
     0,
     200,
     0,
     {{K::Stock, 0, 0, 52, 21}, {K::Piece, 0, 0, 52, 21}, {K::Product, 0, 0, 50, 20}}},
    {"WidthTwoCut",
     0,
     CuttingMethod::WidthTwoCut,
     1,
     1,
     0,
     0,
     28,
     200,
     0,
     {{K::Stock, 0, 0, 80, 21},
      {K::Piece, 0, 0, 50, 21},
      {K::Product, 0, 0, 50, 20},
      {K::Kerf, 50, 0, 2, 21},
      {K::Remnant, 52, 0, 28, 21}}},
    {"ThicknessTwoCut",
     0,
     CuttingMethod::ThicknessTwoCut,
     1,
     0,
     2,
     0,
     38,
     200,
     0,
     {{K::Stock, 0, 0, 52, 60},
      {K::Piece, 0, 0, 52, 20},
      {K::Product, 0, 0, 50, 20},
      {K::Kerf, 0, 20, 52, 2},
      {K::Remnant, 0, 22, 52, 38}}},
    {"WidthDivision",
     0,
     CuttingMethod::WidthDivision,
     2,
     1,
     1,
     0,
     0,
     200,
     51,
     {{K::Stock, 0, 0, 104, 21},
      {K::Piece, 0, 0, 51, 21},
      {K::Kerf, 51, 0, 2, 21},
      {K::Piece, 53, 0, 51, 21},
      {K::Product, 0, 0, 50, 20},
      {K::Product, 53, 0, 50, 20}}},
    {"WidthDivisionWidthTwoCut",
     0,
     CuttingMethod::WidthDivisionWidthTwoCut,
     2,
     1,
     0,
     0,
     26,
     200,
     50,
     {{K::Stock, 0, 0, 130, 21},
      {K::Piece, 0, 0, 50, 21},
      {K::Kerf, 50, 0, 2, 21},
      {K::Piece, 52, 0, 50, 21},
      {K::Product, 0, 0, 50, 20},
      {K::Product, 52, 0, 50, 20},
      {K::Kerf, 102, 0, 2, 21},
      {K::Remnant, 104, 0, 26, 21}}},
    {"WidthDivisionThicknessTwoCut",
     0,
     CuttingMethod::WidthDivisionThicknessTwoCut,
     2,
     0,
     1,
     0,
     38,
     200,
     51,
     {{K::Stock, 0, 0, 104, 60},
      {K::Piece, 0, 0, 51, 20},
      {K::Kerf, 51, 0, 2, 20},
      {K::Piece, 53, 0, 51, 20},
      {K::Product, 0, 0, 50, 20},
      {K::Product, 53, 0, 50, 20},
      {K::Kerf, 0, 20, 104, 2},
      {K::Remnant, 0, 22, 104, 38}}},
    {"ThicknessDivision",
     0,
     CuttingMethod::ThicknessDivision,
     2,
     1,
     2,
     0,
     0,
     200,
     21,
     {{K::Stock, 0, 0, 52, 44},
      {K::Piece, 0, 0, 52, 21},
      {K::Kerf, 0, 21, 52, 2},
      {K::Piece, 0, 23, 52, 21},
      {K::Product, 0, 0, 50, 20},
      {K::Product, 0, 23, 50, 20}}},
    {"ThicknessDivisionWidthTwoCut",
     0,
     CuttingMethod::ThicknessDivisionWidthTwoCut,
     2,
     1,
     0,
     0,
     28,
     200,
     21,
     {{K::Stock, 0, 0, 80, 44},
      {K::Piece, 0, 0, 50, 21},
      {K::Kerf, 0, 21, 50, 2},
      {K::Piece, 0, 23, 50, 21},
      {K::Product, 0, 0, 50, 20},
      {K::Product, 0, 23, 50, 20},
      {K::Kerf, 50, 0, 2, 44},
      {K::Remnant, 52, 0, 28, 44}}},
    {"ThicknessDivisionThicknessTwoCut",
     0,
     CuttingMethod::ThicknessDivisionThicknessTwoCut,
     2,
     0,
     2,
     0,
     36,
     200,
     20,
     {{K::Stock, 0, 0, 52, 80},
      {K::Piece, 0, 0, 52, 20},
      {K::Kerf, 0, 20, 52, 2},
      {K::Piece, 0, 22, 52, 20},
      {K::Product, 0, 0, 50, 20},
      {K::Product, 0, 22, 50, 20},
      {K::Kerf, 0, 42, 52, 2},
      {K::Remnant, 0, 44, 52, 36}}},
    // Posture 1: thickness Ta, width La, length Wa.
    {"Posture1WidthTwoCut",
     1,
     CuttingMethod::WidthTwoCut,
     1,
     1,
     0,
     0,
     28,
     50,
     0,
     {{K::Stock, 0, 0, 230, 21},
      {K::Piece, 0, 0, 200, 21},
      {K::Product, 0, 0, 200, 20},
      {K::Kerf, 200, 0, 2, 21},
      {K::Remnant, 202, 0, 28, 21}}},
    // Posture 2: thickness La, width Wa, length Ta.
    {"Posture2SingleCut",
     2,
     CuttingMethod::SingleCut,
     1,
     0,
     2,
     3,
     0,
     20,
     0,
     {{K::Stock, 0, 0, 52, 203}, {K::Piece, 0, 0, 52, 203}, {K::Product, 0, 0, 50, 200}}},
    // Posture 3: thickness Wa, width Ta, length La.
    {"Posture3WidthDivision",
     3,
     CuttingMethod::WidthDivision,
     2,
     1,
     3,
     0,
     0,
     200,
     21,
     {{K::Stock, 0, 0, 44, 53},
      {K::Piece, 0, 0, 21, 53},
      {K::Kerf, 21, 0, 2, 53},
      {K::Piece, 23, 0, 21, 53},
      {K::Product, 0, 0, 20, 50},
      {K::Product, 23, 0, 20, 50}}},
    // Posture 4: thickness Wa, width La, length Ta.
    {"Posture4ThicknessTwoCut",
     4,
     CuttingMethod::ThicknessTwoCut,
     1,
     0,
     0,
     4,
     30,
     20,
     0,
     {{K::Stock, 0, 0, 204, 82},
      {K::Piece, 0, 0, 204, 50},
      {K::Product, 0, 0, 200, 50},
      {K::Kerf, 0, 50, 204, 2},
      {K::Remnant, 0, 52, 204, 30}}},
    // Posture 5: thickness La, width Ta, length Wa.
    {"Posture5ThicknessDivision",
     5,
     CuttingMethod::ThicknessDivision,
     2,
     5,
     0,
     1,
     0,
     50,
     201,
     {{K::Stock, 0, 0, 25, 404},
      {K::Piece, 0, 0, 25, 201},
      {K::Kerf, 0, 201, 25, 2},
      {K::Piece, 0, 203, 25, 201},
      {K::Product, 0, 0, 20, 200},
      {K::Product, 0, 203, 20, 200}}},
};

// The case's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(MethodsAndPostures, CutPictureSection, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The name must stand in kCases: the search result is dereferenced without a check for the end.
const Case& CaseNamed(const std::string& name) {
  return *std::find_if(std::begin(kCases), std::end(kCases),
                       [&](const Case& c) { return name == c.name; });
}

// The drawn bar is 200 + 2 + 200 / 4 = 252 long. The kerfs between the layers stop at the cut
// length of 200, while the kerf of the length cut runs the stock's full height of 80.
TEST(CutPictureSide, ShowsTheCutLengthTheKerfAndTheThicknessSplit) {
  const CutPicture picture =
      DrawCutPicture(RowOf(CaseNamed("ThicknessDivisionThicknessTwoCut")), Request(), Params());
  // 200 cut, 2 kerf, a quarter of the cut length of bar beyond it; thickness as in the section.
  ExpectSameAreas({{K::Stock, 0, 0, 252, 80},
                   {K::Piece, 0, 0, 200, 20},
                   {K::Kerf, 0, 20, 200, 2},
                   {K::Piece, 0, 22, 200, 20},
                   {K::Product, 0, 0, 200, 20},
                   {K::Product, 0, 22, 200, 20},
                   {K::Kerf, 0, 42, 200, 2},
                   {K::Remnant, 0, 44, 200, 36},
                   {K::Kerf, 200, 0, 2, 80}},
                  picture.side.areas);
  // The drawing's own size is that of the stock, the largest area in it.
  EXPECT_DOUBLE_EQ(252, picture.side.width);
  EXPECT_DOUBLE_EQ(80, picture.side.height);
}

// Keeps the drawing's order, so unlike the areas the dimension texts are compared in sequence.
std::vector<std::string> Texts(const Drawing& drawing) {
  std::vector<std::string> texts;
  for (const Dimension& d : drawing.dimensions) texts.push_back(d.text);
  return texts;
}

// The 130.0 is worked out, not copied from the row: two pieces of 50, two kerfs of 2 and the
// remnant of 26. The 21.0 is the thickness of 20 with its error of 1. The captions are the row's
// own texts, the method under the section and the lengths under the side view.
TEST(CutPictureTexts, AreTheListsNumbersInItsFormat) {
  AllocationResult row = RowOf(CaseNamed("WidthDivisionWidthTwoCut"));
  row.methodText = "幅2C幅2等分";
  row.lengthText = "200.0/200.0";
  const CutPicture picture = DrawCutPicture(row, Request(), Params());
  EXPECT_EQ("幅2C幅2等分", picture.section.caption);
  EXPECT_EQ("200.0/200.0", picture.side.caption);
  // Stock width and thickness, the divided piece, the remnant.
  EXPECT_EQ((std::vector<std::string>{"130.0", "21.0", "50.0", "26.0"}), Texts(picture.section));
  EXPECT_EQ((std::vector<std::string>{"200.0"}), Texts(picture.side));

  // A short number is padded on the left to four characters: 2.5 becomes " 2.5", while 200.0 is
  // already longer and stays as it is.
  row = RowOf(CaseNamed("Posture2SingleCut"));
  row.cutLength = 2.5f;
  EXPECT_EQ((std::vector<std::string>{" 2.5"}),
            Texts(DrawCutPicture(row, Request(), Params()).side));
}

// Rows no run gives, but a hand-edited batch or a changed parameter could.
struct Degenerate {
  const char* name;
  CuttingMethod method;
  std::int32_t divisions;
  float remnantSize;
  float errorW;
};

class CutPictureDegenerate : public ::testing::TestWithParam<Degenerate> {};

// Looks at both drawings of each row. The exact areas are left open; what must hold is that no
// area has a zero or negative size and that dimensions and caption are still there, so the row can
// be read even when its picture is reduced.
TEST_P(CutPictureDegenerate, DrawsWhatFitsAndKeepsTheTexts) {
  const Degenerate& d = GetParam();
  AllocationResult row;
  row.method = d.method;
  row.divisions = d.divisions;
  row.remnantSize = d.remnantSize;
  row.errorW = d.errorW;
  // A thickness error of 1 and a cut length of 200 are the same for all rows, so only the values
  // in the table are out of the ordinary.
  row.errorH = 1;
  row.cutLength = 200;
  row.methodText = "method";
  const CutPicture picture = DrawCutPicture(row, Request(), Params());
  for (const Drawing* drawing : {&picture.section, &picture.side}) {
    EXPECT_FALSE(drawing->dimensions.empty());
    for (const DrawnArea& area : drawing->areas) {
      EXPECT_GT(area.width, 0) << ::testing::PrintToString(area);
      EXPECT_GT(area.height, 0) << ::testing::PrintToString(area);
      EXPECT_NE(K::Remnant, area.kind) << "no remnant strip is left";
    }
  }
  EXPECT_EQ("method", picture.section.caption);
}

// Each remnant size here is zero or less, as the test expects no remnant strip; a row with a
// positive one would need a test of its own.
const Degenerate kDegenerate[] = {
    {"ZeroRemnant", CuttingMethod::WidthTwoCut, 1, 0, 0},
    {"NegativeRemnant", CuttingMethod::ThicknessTwoCut, 1, -5, 0},
    {"DivisionsThatDoNotFit", CuttingMethod::WidthDivision, 60, 0, -49},
    {"TooManyDivisions", CuttingMethod::WidthDivision, 100000, 0, 0},
    {"NoDivisions", CuttingMethod::ThicknessDivisionWidthTwoCut, 0, -1, 0},
    {"NegativeDivisions", CuttingMethod::WidthDivision, -3, 0, 0},
};

// These names follow the same rule as those of the first table: unique, with no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Rows, CutPictureDegenerate, ::testing::ValuesIn(kDegenerate),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the kerfs alone are wider than the stock, the section shows one piece over the full width
// and one product in it, with no kerf.
TEST(CutPictureBlock, DivisionsThatDoNotFitLeaveTheBlockUndivided) {
  AllocationResult row;
  row.method = CuttingMethod::WidthDivision;
  row.divisions = 60;  // 59 kerfs of 2 need 118 of a 52 wide stock
  // Solved backwards so that the stock comes out 52 wide: (52 - 3000 - 118) / 60 = -51.1. Each
  // piece would then be 50 - 51.1 = -1.1 wide, and 60 of them with 118 of kerf make 52 again.
  row.errorW = (52.0f - 60 * 50 - 59 * 2) / 60;
  row.errorH = 1;
  const CutPicture picture = DrawCutPicture(row, Request(), Params());
  ExpectSameAreas({{K::Stock, 0, 0, 52, 21}, {K::Piece, 0, 0, 52, 21}, {K::Product, 0, 0, 50, 20}},
                  picture.section.areas);
}

}  // namespace
}  // namespace vantrel
