#pragma once

class QFont;

namespace vantrel::ui {

// The lists' default column widths were made for a font whose digits are
// half its 16-pixel height wide, 8 pixels ("ＭＳ Ｐゴシック" at 12 points). A
// list drawing in another font scales them by this ratio of its own average
// digit width to those 8 pixels, so that the texts they were made for fit.
double ColumnWidthScale(const QFont& font);

// `width` scaled by ColumnWidthScale(font), rounded to a pixel.
int ScaledColumnWidth(int width, const QFont& font);

}  // namespace vantrel::ui
