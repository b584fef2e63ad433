#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "allocation/PlacedDrawing.h"

namespace vantrel {

enum class BarcodeKind { Code128, QrCode };

// The dark modules of a barcode in the symbol's own units, its quiet zones
// included in the extent.
struct BarcodeSymbol {
  double width = 0.0;
  double height = 0.0;
  std::vector<Box> bars;
};

// `data` encoded byte for byte, a QR code marked as UTF-8; nullopt when the
// symbology cannot hold it as readers give it back: an empty text, more than
// it takes, or for Code 128 anything but printable ASCII.
std::optional<BarcodeSymbol> EncodeBarcode(BarcodeKind kind, std::string_view data);

// The bars of `symbol` as ink filling `box`: a Code 128 stretched to the
// box, a QR code as the largest square that fits, centred.
std::vector<PlacedArea> PlaceBarcode(const BarcodeSymbol& symbol, BarcodeKind kind, const Box& box);

}  // namespace vantrel
