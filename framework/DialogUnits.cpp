#include "framework/DialogUnits.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cmath>
#include <string_view>

#include "framework/QtText.h"

namespace vantrel::ui {
namespace {

// Base units of the template fonts in use, as the old platform computed them
// at 96 dpi: x is the rounded half of the average advance of "A".."Z" and
// "a".."z" ((width of the 52 letters / 26 + 1) / 2), y the font's cell height.
// The advances were measured on IPAPGothic, which is metric-compatible with
// "ＭＳ Ｐゴシック" (369 px at 12 px, 492 px at 16 px). Both programs use
// the same table: the handheld's dialogs name the same face.
struct KnownFont {
  std::string_view face;
  int pointSize;
  BaseUnits base;
};
constexpr std::array kKnownFonts{
    KnownFont{"ＭＳ Ｐゴシック", 9, {7, 12, 12}},
    KnownFont{"ＭＳ Ｐゴシック", 12, {9, 16, 16}},
    KnownFont{"ＭＳ ゴシック", 9, {6, 12, 12}},
    KnownFont{"ＭＳ ゴシック", 12, {8, 16, 16}},
};

// Installed stand-ins of the template faces.
struct Substitute {
  std::string_view face;
  const char* family;
};
constexpr std::array kSubstitutes{
    Substitute{"ＭＳ Ｐゴシック", "IPAPGothic"},
    Substitute{"ＭＳ ゴシック", "IPAGothic"},
};

int RoundedScale(int units, int base, int divisor) {
  // Half away from zero, as the old integer MulDiv rounded.
  const long long product = static_cast<long long>(units) * base;
  const long long half = divisor / 2;
  const long long scaled =
      product >= 0 ? (product + half) / divisor : -((-product + half) / divisor);
  return static_cast<int>(scaled);
}

}  // namespace

BaseUnits BaseUnitsFor(const DialogFont& font) {
  for (const KnownFont& known : kKnownFonts) {
    if (known.face == font.face && known.pointSize == font.pointSize) return known.base;
  }
  // An unknown font: its pixel height at 96 dpi, and the width ratio of the
  // gothic faces above.
  const int points = font.pointSize > 0 ? font.pointSize : 9;
  const int pixels = static_cast<int>(std::lround(points * 96.0 / 72.0));
  return {static_cast<int>(std::lround(pixels * 7.0 / 12.0)), pixels, pixels};
}

int DialogToPixelsX(int units, BaseUnits base) { return RoundedScale(units, base.x, 4); }

int DialogToPixelsY(int units, BaseUnits base) { return RoundedScale(units, base.y, 8); }

QRect DialogToPixels(const QRect& units, BaseUnits base) {
  return {DialogToPixelsX(units.x(), base), DialogToPixelsY(units.y(), base),
          DialogToPixelsX(units.width(), base), DialogToPixelsY(units.height(), base)};
}

QFont TemplateQFont(const DialogFont& font) {
  QStringList families;
  for (const Substitute& substitute : kSubstitutes) {
    if (substitute.face == font.face) families << QString::fromLatin1(substitute.family);
  }
  families << FromUtf8(font.face) << QStringLiteral("IPAPGothic");
  QFont qfont;
  qfont.setFamilies(families);
  qfont.setPixelSize(BaseUnitsFor(font).fontPixels);
  return qfont;
}

}  // namespace vantrel::ui
