/*
 * Encodes a text as a QR code and draws it as lines of UTF-8 block characters, pairing two module
 * rows per line.
 */
#include "cli/TerminalQrCode.h"

#include <qrencode.h>

#include <memory>

namespace vantrel::cli {
namespace {

constexpr int kQuietZone = 2;  // modules of light border on each side

struct QrFree {
  void operator()(QRcode* code) const { QRcode_free(code); }
};

}  // namespace

std::optional<std::string> TerminalQrCode(std::string_view text) {
  // The library reads up to a terminating NUL, which a string_view need not have.
  const std::string terminated(text);
  const std::unique_ptr<QRcode, QrFree> code(
      QRcode_encodeString(terminated.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1));
  if (!code) return std::nullopt;
  const int width = code->width;
  const int size = width + 2 * kQuietZone;
  auto light = [&](int row, int column) {
    row -= kQuietZone;
    column -= kQuietZone;
    if (row < 0 || column < 0 || row >= width || column >= width) return true;
    // The lowest bit of a module's byte is set when it is dark.
    return (code->data[row * width + column] & 1) == 0;
  };
  std::string lines;
  for (int row = 0; row < size; row += 2) {
    for (int column = 0; column < size; ++column) {
      const bool top = light(row, column);
      // A width of 21 gives 25 rows and 13 lines; the last row has no partner, so its lower half
      // counts as light.
      const bool bottom = row + 1 >= size || light(row + 1, column);
      lines += top && bottom ? "\u2588" : top ? "\u2580" : bottom ? "\u2584" : " ";
    }
    lines += '\n';
  }
  return lines;
}

}  // namespace vantrel::cli
