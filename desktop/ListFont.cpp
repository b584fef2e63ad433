#include "desktop/ListFont.h"

#include <QFontInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "platform/text/Cp932.h"

namespace vantrel::desktop {
namespace {

constexpr int kDefaultPixelHeight = 16;
constexpr int kLargestPixelHeight = 400;  // far beyond 48 points; guards corrupt values
// A cell height (positive value) includes the internal leading; the character
// height is about this share of it for the Japanese faces we map to.
constexpr double kCharacterShareOfCell = 0.85;

int PixelHeight(std::int32_t height) {
  if (height == 0) return kDefaultPixelHeight;
  const double pixels =
      height < 0 ? -static_cast<double>(height) : std::round(height * kCharacterShareOfCell);
  return static_cast<int>(std::clamp(pixels, 1.0, double(kLargestPixelHeight)));
}

}  // namespace

QFont FontFromDescription(const FontDescription& description) {
  QFont font;
  const std::string face = text::Cp932ToUtf8Lossy(description.faceName);
  if (!face.empty()) font.setFamilies(QStringList{QString::fromStdString(face)});
  font.setPixelSize(PixelHeight(description.height));
  // Weight 0 asks for the platform's default.
  font.setWeight(description.weight <= 0
                     ? QFont::Normal
                     : static_cast<QFont::Weight>(std::min(description.weight, 1000)));
  font.setItalic(description.italic != 0);
  font.setUnderline(description.underline != 0);
  font.setStrikeOut(description.strikeOut != 0);
  return font;
}

FontDescription DescriptionFromFont(const QFont& font, const FontDescription& base) {
  FontDescription description = base;
  int pixels = font.pixelSize();
  if (pixels <= 0) pixels = QFontInfo(font).pixelSize();
  description.height = -std::max(pixels, 1);
  description.width = 0;
  description.weight = font.weight();
  description.italic = font.italic() ? 1 : 0;
  description.underline = font.underline() ? 1 : 0;
  description.strikeOut = font.strikeOut() ? 1 : 0;
  if (auto face = text::Utf8ToCp932(font.family().toStdString()))
    description.faceName = std::string(text::TruncateCp932(*face, 31));
  return description;
}

void InstallFontSubstitutes() {
  // The proportional and fixed Gothic faces of the old platform.
  QFont::insertSubstitutions(
      QStringLiteral("ＭＳ Ｐゴシック"),
      QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
  QFont::insertSubstitutions(
      QStringLiteral("ＭＳ ゴシック"),
      QStringList{QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic")});
  QFont::insertSubstitutions(
      QStringLiteral("MS UI Gothic"),
      QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
}

}  // namespace vantrel::desktop
