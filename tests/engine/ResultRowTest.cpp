#include <gtest/gtest.h>

#include <cstdio>

#include "EngineTestSupport.h"

namespace vantrel {
namespace {

using test::EngineFixture;
using test::Request;

// The row of the given posture and method that one material gives.
AllocationResult RowFor(const CutRequest& request, const MaterialRecord& material,
                        CuttingMethod method, int posture = 0) {
  EngineFixture f;
  f.Run(request, {material});
  for (const AllocationResult& row : f.engine.Rows())
    if (row.posture == posture && row.method == method) return row;
  ADD_FAILURE() << "no row with method " << MethodCode(method);
  return {};
}

std::string Shown(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// One plate, one request, and the posture-0 row they give, worked out by hand
// with the default parameters: tolerance 1.5 %, kerf 1.9, clamp 30, density 7.84.
// Ts and Ws are the plate's thickness and width times 1.015, n the divisions,
// B = quantity / n the blocks cut, U the two-cut's strip.
struct RowCase {
  CuttingMethod method;
  CutRequest request;
  MaterialRecord plate;
  const char* materialText;
  const char* methodText;
  const char* lengthText;
  float remnantSize;
  float errorH, errorW, errorD;
  float divisionLength;
  int cutCount;
  float cutArea;
  float remnantMass;
};

TEST(ResultRow, EveryMethodGivesItsMeasures) {
  using enum CuttingMethod;
  const RowCase cases[] = {
      // Ts 20.3, Ws 101.5: area 20.3 x 101.5 / 100.
      {SingleCut, Request(20, 100, 200), test::Plate("A", 20, 100), "SS400 板 20.0x100.0",
       "1カット", "200.0/200.0", 0.0f, 0.30f, 1.50f, 0.0f, 0.0f, 1, 20.6045f, 0.0f},
      // Q 2, Ts 20.3, Ws 131.95, U 30.05; needed 2 x 200 + 1.9.
      // Area (131.95 + 200) x 20.3 / 100 x 2; mass 20.3 x 7.84 x 200 x 30.05 / 1e6 x 2.
      {WidthTwoCut, Request(20, 100, 200, 2), test::Plate("A", 20, 130), "SS400 板 20.0x130.0",
       "幅2カット", "200.0/401.9", 30.05f, 0.30f, 0.0f, 0.0f, 0.0f, 4, 134.7717f, 1.91301f},
      // Ts 60.9, Ws 101.5, U 60.9 - 20 - 1.9 = 39.
      // Area (60.9 + 200) x 101.5 / 100; mass 101.5 x 7.84 x 200 x 39 / 1e6.
      {ThicknessTwoCut, Request(20, 100, 200), test::Plate("A", 60, 100), "SS400 板 60.0x100.0",
       "厚み2カット", "200.0/200.0", 39.0f, 0.0f, 1.5f, 0.0f, 0.0f, 2, 264.8135f, 6.20693f},
      // Plan width 2 x 50 + 1.9 = 101.9, n 2, B 2; Ts 20.3, Ws 103.53.
      // Error W (103.53 - 100 - 1.9) / 2; area (200 + 103.53) x 20.3 / 100 x 2.
      {WidthDivision, Request(20, 50, 200, 4), test::Plate("A", 20, 102), "SS400 板 20.0x102.0",
       "幅2等分", "200.0/401.9", 0.0f, 0.30f, 0.815f, 0.0f, 50.815f, 4, 123.2332f, 0.0f},
      // Plan width 101.9, n 2, B 2; Ts 20.3, Ws 116.725, U 116.725 - 101.9 - 1.9 = 12.925.
      // Cuts 3 x 4 / 2; area (2 x 200 + 116.725) x 20.3 / 100 x 2;
      // mass 20.3 x 7.84 x 200 x 12.925 / 1e6 x 2.
      {WidthDivisionWidthTwoCut, Request(20, 50, 200, 4), test::Plate("A", 20, 115),
       "SS400 板 20.0x115.0", "幅2C幅2等分", "200.0/401.9", 12.925f, 0.30f, 0.0f, 0.0f, 50.0f, 6,
       209.7904f, 0.822816f},
      // Plan width 101.9, n 2, B 1; Ts 60.9, Ws 106.575, U 39.
      // Error W (106.575 - 100 - 1.9) / 2; area ((60.9 - 40.9) x 200 + 60.9 x 106.575 +
      // 106.575 x 200) / 100; mass 106.575 x 7.84 x 200 x 39 / 1e6.
      {WidthDivisionThicknessTwoCut, Request(20, 50, 200, 2), test::Plate("A", 60, 105),
       "SS400 板 60.0x105.0", "厚2C幅2等分", "200.0/200.0", 39.0f, 0.0f, 2.3375f, 0.0f, 52.3375f, 3,
       318.0542f, 6.51727f},
      // Plan thickness 2 x 40 + 1.9 = 81.9, n 2, B 1; Ts 86.275, Ws 101.5.
      // Error H (86.275 - 80 - 1.9) / 2; area (200 + 86.275) x 101.5 / 100.
      {ThicknessDivision, Request(40, 100, 200, 2), test::Plate("A", 85, 100),
       "SS400 板 85.0x100.0", "厚み2等分", "200.0/200.0", 0.0f, 2.1875f, 1.5f, 0.0f, 42.1875f, 2,
       290.5691f, 0.0f},
      // Plan thickness 81.9, n 2, B 2; Ts 86.275, Ws 131.95, U 131.95 - 100 - 1.9 = 30.05.
      // Cuts 3 x 4 / 2; area ((131.95 - 31.95) x 200 + 86.275 x 131.95 + 86.275 x 200) / 100
      // x 2; mass 86.275 x 7.84 x 200 x 30.05 / 1e6 x 2.
      {ThicknessDivisionWidthTwoCut, Request(40, 100, 200, 4), test::Plate("A", 85, 130),
       "SS400 板 85.0x130.0", "幅2C厚み2等分", "200.0/401.9", 30.05f, 2.1875f, 0.0f, 0.0f, 42.1875f,
       6, 972.7797f, 8.13028f},
      // Quantity 6 into 3: plan thickness 3 x 40 + 2 x 1.9 = 123.8, B 2; Ts 152.25,
      // Ws 103.53, U 152.25 - 123.8 - 1.9 = 26.55. Needed 6 x 200 / 3 + 1.9.
      // Cuts 4 x 6 / 3; area (3 x 200 + 152.25) x 103.53 / 100 x 2;
      // mass 103.53 x 7.84 x 200 x 26.55 / 1e6 x 2.
      {ThicknessDivisionThicknessTwoCut, Request(40, 100, 200, 6), test::Plate("A", 150, 102),
       "SS400 板 150.0x102.0", "厚2C厚み3等分", "200.0/401.9", 26.55f, 0.0f, 3.53f, 0.0f, 40.0f, 8,
       1557.6089f, 8.61999f},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.methodText);
    const AllocationResult row = RowFor(c.request, c.plate, c.method);
    EXPECT_EQ(row.productCode, "A");
    EXPECT_EQ(row.materialText, c.materialText);
    EXPECT_EQ(row.methodText, c.methodText);
    EXPECT_EQ(row.lengthText, c.lengthText);
    EXPECT_EQ(row.cutLength, 200.0f);
    EXPECT_NEAR(row.remnantSize, c.remnantSize, 1e-3);
    EXPECT_NEAR(row.errorH, c.errorH, 1e-3);
    EXPECT_NEAR(row.errorW, c.errorW, 1e-3);
    EXPECT_NEAR(row.errorD, c.errorD, 1e-3);
    EXPECT_NEAR(row.divisionLength, c.divisionLength, 1e-3);
    EXPECT_EQ(row.cutCount, c.cutCount);
    EXPECT_NEAR(row.cutArea, c.cutArea, 1e-2);
    EXPECT_NEAR(row.remnantMass, c.remnantMass, 1e-4);
  }
}

TEST(ResultRow, MeasuresRoundAsTheListsShowThem) {
  const AllocationResult single =
      RowFor(Request(20, 100, 200), test::Plate("A", 20, 100), CuttingMethod::SingleCut);
  EXPECT_EQ(Shown("%5.1f", single.cutArea), " 20.6");
  const AllocationResult trimmed =
      RowFor(Request(20, 100, 200, 2), test::Plate("A", 20, 130), CuttingMethod::WidthTwoCut);
  EXPECT_EQ(Shown("%5.1f", trimmed.cutArea), "134.8");
  EXPECT_EQ(Shown("%4.2f", trimmed.remnantMass), "1.91");
  const AllocationResult divided =
      RowFor(Request(20, 50, 200, 4), test::Plate("A", 20, 102), CuttingMethod::WidthDivision);
  EXPECT_EQ(Shown("%4.1f", divided.divisionLength), "50.8");
}

TEST(ResultRow, ShortCutAddsTheClampLength) {
  const AllocationResult row =
      RowFor(Request(20, 100, 20, 3), test::Plate("A", 20, 100), CuttingMethod::SingleCut);
  EXPECT_EQ(row.lengthText, "50.0/ 93.8");
}

TEST(ResultRow, SquareBarShowsOneDimension) {
  CutRequest request = Request(100, 100, 200);
  request.grade = "S45C";
  const AllocationResult row =
      RowFor(request, test::Material("K", "S45C", ShapeCode::SquareBar, 100, 100),
             CuttingMethod::SingleCut);
  EXPECT_EQ(row.materialText, "S45C 角 100.0");
}

TEST(ResultRow, RotatedPostureMeasuresEachDimensionOnItsAxis) {
  // Posture 3 lays the product's thickness 20 across the stock's width, which a
  // width two-cut trims, and its width 100 across the stock's thickness.
  const AllocationResult row =
      RowFor(Request(20, 100, 200), test::Plate("A", 100, 60), CuttingMethod::WidthTwoCut, 3);
  EXPECT_NEAR(row.remnantSize, 39.0f, 1e-3);
  EXPECT_NEAR(row.errorH, 0.0f, 1e-4);
  EXPECT_NEAR(row.errorW, 1.5f, 1e-3);
  EXPECT_NEAR(row.errorD, 0.0f, 1e-4);
}

TEST(ResultRow, AllowanceShrinksEveryPaddedDimension) {
  CutRequest request = Request(22, 102, 202);
  request.machiningAllowance = -2.0f;
  const AllocationResult row = RowFor(request, test::Plate("A", 20, 100), CuttingMethod::SingleCut);
  EXPECT_EQ(row.cutLength, 200.0f);
  EXPECT_NEAR(row.errorH, 0.30f, 1e-3);
  EXPECT_NEAR(row.errorW, 1.50f, 1e-3);
}

}  // namespace
}  // namespace vantrel
