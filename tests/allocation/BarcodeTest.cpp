/*
 * Checks barcode encoding and placing in two steps: which texts each kind accepts, then where the
 * bars land in a given box. The bars are not decoded; the tests look at their count, proportions
 * and bounds.
 */
#include "allocation/Barcode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vantrel {
namespace {

// The longest product code, with the trailing spaces the master keeps.
constexpr const char* kLongCode = "P-SS400-006-050         ";

// The 1e-9 allows for rounding when bars are scaled into the box. A failed ASSERT leaves only this
// helper, not the test that called it.
void ExpectInside(const std::vector<PlacedArea>& bars, const Box& box) {
  ASSERT_FALSE(bars.empty());
  for (const PlacedArea& bar : bars) {
    EXPECT_EQ(AreaKind::Ink, bar.kind);
    EXPECT_GE(bar.box.x, box.x - 1e-9);
    EXPECT_GE(bar.box.y, box.y - 1e-9);
    EXPECT_LE(bar.box.x + bar.box.width, box.x + box.width + 1e-9);
    EXPECT_LE(bar.box.y + bar.box.height, box.y + box.height + 1e-9);
  }
}

TEST(EncodeBarcode, GivesTheBarsOfACode128AndTheModulesOfASquareQrCode) {
  const std::optional<BarcodeSymbol> code128 = EncodeBarcode(BarcodeKind::Code128, kLongCode);
  // Stops the test here when there is no symbol, as the lines below dereference it.
  ASSERT_TRUE(code128);
  // Start, 24 characters, check and stop: well over a hundred bars.
  EXPECT_GT(code128->bars.size(), 50u);
  EXPECT_GT(code128->width, code128->height);

  const std::optional<BarcodeSymbol> qr = EncodeBarcode(BarcodeKind::QrCode, kLongCode);
  ASSERT_TRUE(qr);
  EXPECT_DOUBLE_EQ(qr->width, qr->height);
  EXPECT_GT(qr->bars.size(), 50u);
}

TEST(EncodeBarcode, RefusesWhatReadersWouldNotGiveBack) {
  EXPECT_FALSE(EncodeBarcode(BarcodeKind::Code128, ""));
  EXPECT_FALSE(EncodeBarcode(BarcodeKind::QrCode, ""));
  // Most readers drop the high bit of a Code 128's bytes: left to the QR code.
  EXPECT_FALSE(EncodeBarcode(BarcodeKind::Code128, "P-SS400黒皮-009-120     "));
  // A tab is plain ASCII but a control character, and is refused too.
  EXPECT_FALSE(EncodeBarcode(BarcodeKind::Code128, "A\tB"));
  EXPECT_TRUE(EncodeBarcode(BarcodeKind::QrCode, "P-SS400黒皮-009-120     "));
  // Even the largest QR code holds fewer than 5000 letters.
  EXPECT_FALSE(EncodeBarcode(BarcodeKind::QrCode, std::string(5000, 'A')));
}

TEST(PlaceBarcode, StretchesACode128AndCentresAQrCodeSquare) {
  const Box box{10, 20, 120, 18};
  const std::vector<PlacedArea> bars =
      PlaceBarcode(*EncodeBarcode(BarcodeKind::Code128, kLongCode), BarcodeKind::Code128, box);
  ExpectInside(bars, box);
  EXPECT_NEAR(18, bars.front().box.height, 1e-9) << "bars run the box's height";

  const Box wide{0, 0, 60, 20};
  const std::vector<PlacedArea> modules =
      PlaceBarcode(*EncodeBarcode(BarcodeKind::QrCode, kLongCode), BarcodeKind::QrCode, wide);
  // The square's side is the box's height, 20; the 40 left of the width is split evenly, so it
  // starts at x = 20.
  ExpectInside(modules, {20, 0, 20, 20});
}

}  // namespace
}  // namespace vantrel
