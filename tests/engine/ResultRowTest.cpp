#include <gtest/gtest.h>

#include <cstdio>

#include "EngineTestSupport.h"

namespace vantrel {
namespace {

using test::EngineFixture;
using test::Request;

// The row of the given posture and method that one material gives.
AllocationResult RowFor(const CutRequest& request, const MaterialRecord& material, int method,
                        int posture = 0) {
  EngineFixture f;
  f.Run(request, {material});
  for (const AllocationResult& row : f.engine.Rows())
    if (row.posture == posture && row.method == method) return row;
  ADD_FAILURE() << "no row with method " << method;
  return {};
}

std::string Shown(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

struct Expected {
  const char* materialText;
  const char* methodText;
  const char* lengthText;
  float errorH, errorW, errorD;
  float divisionLength;
  int cutCount;
  float cutArea;
  float remnantMass;
};

void ExpectRow(const AllocationResult& row, const Expected& e) {
  EXPECT_EQ(row.materialText, e.materialText);
  EXPECT_EQ(row.methodText, e.methodText);
  EXPECT_EQ(row.lengthText, e.lengthText);
  EXPECT_NEAR(row.errorH, e.errorH, 1e-3);
  EXPECT_NEAR(row.errorW, e.errorW, 1e-3);
  EXPECT_NEAR(row.errorD, e.errorD, 1e-3);
  EXPECT_NEAR(row.divisionLength, e.divisionLength, 1e-3);
  EXPECT_EQ(row.cutCount, e.cutCount);
  EXPECT_NEAR(row.cutArea, e.cutArea, 1e-2);
  EXPECT_NEAR(row.remnantMass, e.remnantMass, 1e-3);
}

TEST(ResultRow, SingleCut) {
  const AllocationResult row = RowFor(Request(20, 100, 200), test::Plate("A", 20, 100), 1);
  EXPECT_EQ(row.productCode, "A");
  EXPECT_EQ(row.cutLength, 200.0f);
  ExpectRow(row, {"SS400 板 20.0x100.0", "1カット", "200.0/200.0", 0.30f, 1.50f, 0.0f, 0.0f, 1,
                  20.6045f, 0.0f});
  EXPECT_EQ(Shown("%5.1f", row.cutArea), " 20.6");
}

TEST(ResultRow, WidthTwoCut) {
  const AllocationResult row = RowFor(Request(20, 100, 200, 2), test::Plate("A", 20, 130), 2);
  ExpectRow(row, {"SS400 板 20.0x130.0", "幅2カット", "200.0/401.9", 0.30f, 0.0f, 0.0f, 0.0f, 4,
                  134.77f, 1.913f});
  EXPECT_EQ(Shown("%5.1f", row.cutArea), "134.8");
  EXPECT_EQ(Shown("%4.2f", row.remnantMass), "1.91");
}

TEST(ResultRow, ThicknessTwoCut) {
  const AllocationResult row = RowFor(Request(20, 100, 200), test::Plate("A", 60, 100), 3);
  EXPECT_NEAR(row.remnantSize, 39.0f, 1e-3);
  // One cut across and one lengthwise through the thickness; the strip is 39 x 101.5 x 200.
  ExpectRow(row, {"SS400 板 60.0x100.0", "厚み2カット", "200.0/200.0", 0.0f, 1.5f, 0.0f, 0.0f, 2,
                  264.8135f, 6.2071f});
}

TEST(ResultRow, WidthDivision) {
  const AllocationResult row = RowFor(Request(20, 50, 200, 4), test::Plate("A", 20, 102), 4);
  ExpectRow(row, {"SS400 板 20.0x102.0", "幅2等分", "200.0/401.9", 0.30f, 0.815f, 0.0f, 50.815f, 4,
                  123.23f, 0.0f});
  EXPECT_EQ(Shown("%4.1f", row.divisionLength), "50.8");
}

TEST(ResultRow, ThicknessDivision) {
  const AllocationResult row = RowFor(Request(40, 100, 200, 2), test::Plate("A", 85, 100), 7);
  ExpectRow(row, {"SS400 板 85.0x100.0", "厚み2等分", "200.0/200.0", 2.1875f, 1.5f, 0.0f, 42.1875f,
                  2, 290.569f, 0.0f});
}

TEST(ResultRow, ThicknessTwoCutWithWidthDivision) {
  const AllocationResult row = RowFor(Request(20, 50, 200, 2), test::Plate("A", 60, 105), 6);
  EXPECT_NEAR(row.remnantSize, 39.0f, 1e-3);
  ExpectRow(row, {"SS400 板 60.0x105.0", "厚2C幅2等分", "200.0/200.0", 0.0f, 2.3375f, 0.0f,
                  52.3375f, 3, 318.054f, 6.5173f});
}

TEST(ResultRow, ShortCutAddsTheClampLength) {
  const AllocationResult row = RowFor(Request(20, 100, 20, 3), test::Plate("A", 20, 100), 1);
  EXPECT_EQ(row.lengthText, "50.0/ 93.8");
}

TEST(ResultRow, SquareBarShowsOneDimension) {
  CutRequest request = Request(100, 100, 200);
  request.grade = "S45C";
  const AllocationResult row =
      RowFor(request, test::Material("K", "S45C", ShapeCode::SquareBar, 100, 100), 1);
  EXPECT_EQ(row.materialText, "S45C 角 100.0");
}

TEST(ResultRow, RotatedPostureMeasuresEachDimensionOnItsAxis) {
  // Posture 3 lays the product's thickness 20 across the stock's width, which a
  // width two-cut trims, and its width 100 across the stock's thickness.
  const AllocationResult row = RowFor(Request(20, 100, 200), test::Plate("A", 100, 60), 2, 3);
  EXPECT_NEAR(row.remnantSize, 39.0f, 1e-3);
  EXPECT_NEAR(row.errorH, 0.0f, 1e-4);
  EXPECT_NEAR(row.errorW, 1.5f, 1e-3);
  EXPECT_NEAR(row.errorD, 0.0f, 1e-4);
}

TEST(ResultRow, AllowanceShrinksEveryPaddedDimension) {
  CutRequest request = Request(22, 102, 202);
  request.machiningAllowance = -2.0f;
  const AllocationResult row = RowFor(request, test::Plate("A", 20, 100), 1);
  EXPECT_EQ(row.cutLength, 200.0f);
  EXPECT_NEAR(row.errorH, 0.30f, 1e-3);
  EXPECT_NEAR(row.errorW, 1.50f, 1e-3);
}

}  // namespace
}  // namespace vantrel
