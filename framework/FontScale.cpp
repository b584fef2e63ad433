/*
 * Averages a font's advance over the ten digits into a scale factor and applies it to column
 * widths.
 */
#include "framework/FontScale.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <cmath>

namespace vantrel::ui {
namespace {

constexpr double kAssumedDigitWidth = 8.0;

}  // namespace

double ColumnWidthScale(const QFont& font) {
  const QString digits = QStringLiteral("0123456789");
  const double digitWidth = QFontMetricsF(font).horizontalAdvance(digits) / digits.size();
  // Digits 6 pixels wide give 0.75, turning a width of 100 into 75; a zero advance leaves widths
  // unchanged.
  return digitWidth > 0 ? digitWidth / kAssumedDigitWidth : 1.0;
}

int ScaledColumnWidth(int width, const QFont& font) {
  return static_cast<int>(std::lround(width * ColumnWidthScale(font)));
}

}  // namespace vantrel::ui
