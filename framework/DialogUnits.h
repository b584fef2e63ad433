#pragma once

#include <QFont>
#include <QRect>

#include "framework/DialogTemplate.h"

// Dialog units to pixels with fixed base units per template font, so that a
// layout never depends on which fallback font a machine happens to have.
namespace vantrel::ui {

// Pixels per 4 horizontal and per 8 vertical dialog units, and the pixel
// height the template font is drawn with.
struct BaseUnits {
  int x = 0;
  int y = 0;
  int fontPixels = 0;
};

// The base units of a template font: looked up in the framework's table of
// known faces and sizes, otherwise derived from the point size at 96 dpi.
BaseUnits BaseUnitsFor(const DialogFont& font);

// Dialog units to pixels, rounded as the old platform rounded them.
int DialogToPixelsX(int units, BaseUnits base);
int DialogToPixelsY(int units, BaseUnits base);
QRect DialogToPixels(const QRect& units, BaseUnits base);

// The font the widgets of a template use: the installed stand-in of the
// template's face, at the template's fixed pixel height.
QFont TemplateQFont(const DialogFont& font);

}  // namespace vantrel::ui
