#include "allocation/Barcode.h"

#include <zint.h>

#include <algorithm>
#include <memory>

namespace vantrel {
namespace {

struct SymbolDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// Error correction level M: a quarter of the code may be soiled on the shop floor.
constexpr int kQrErrorCorrectionM = 2;

constexpr int kEciUtf8 = 26;

// Readers give a Code 128's bytes above 127 as they please (most drop the high
// bit), so a code with other characters is left to the QR code rather than
// printed as one that scans to another product.
bool IsPrintableAscii(char c) { return c >= 0x20 && c <= 0x7e; }

}  // namespace

std::optional<BarcodeSymbol> EncodeBarcode(BarcodeKind kind, std::string_view data) {
  if (data.empty()) return std::nullopt;
  if (kind == BarcodeKind::Code128 && !std::all_of(data.begin(), data.end(), IsPrintableAscii)) {
    return std::nullopt;
  }
  const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
  if (!symbol) return std::nullopt;
  symbol->symbology = kind == BarcodeKind::Code128 ? BARCODE_CODE128 : BARCODE_QRCODE;
  symbol->input_mode = DATA_MODE;
  // A QR code says its bytes are UTF-8, so that readers do not guess Shift-JIS.
  if (kind == BarcodeKind::QrCode) symbol->eci = kEciUtf8;
  symbol->show_hrt = 0;
  symbol->output_options |= BARCODE_QUIET_ZONES;
  if (kind == BarcodeKind::QrCode) symbol->option_1 = kQrErrorCorrectionM;
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  if (ZBarcode_Encode(symbol.get(), bytes, static_cast<int>(data.size())) >= ZINT_ERROR) {
    return std::nullopt;
  }
  if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || symbol->vector == nullptr) {
    return std::nullopt;
  }
  BarcodeSymbol out;
  out.width = symbol->vector->width;
  out.height = symbol->vector->height;
  for (const zint_vector_rect* rect = symbol->vector->rectangles; rect; rect = rect->next) {
    out.bars.push_back({rect->x, rect->y, rect->width, rect->height});
  }
  return out;
}

std::vector<PlacedArea> PlaceBarcode(const BarcodeSymbol& symbol, BarcodeKind kind,
                                     const Box& box) {
  std::vector<PlacedArea> areas;
  if (!(symbol.width > 0.0) || !(symbol.height > 0.0)) return areas;
  double scaleX = box.width / symbol.width;
  double scaleY = box.height / symbol.height;
  double ox = box.x;
  double oy = box.y;
  if (kind == BarcodeKind::QrCode) {
    scaleX = scaleY = std::min(scaleX, scaleY);
    ox += (box.width - symbol.width * scaleX) / 2;
    oy += (box.height - symbol.height * scaleY) / 2;
  }
  areas.reserve(symbol.bars.size());
  for (const Box& bar : symbol.bars) {
    areas.push_back(
        {AreaKind::Ink,
         {ox + bar.x * scaleX, oy + bar.y * scaleY, bar.width * scaleX, bar.height * scaleY}});
  }
  return areas;
}

}  // namespace vantrel
