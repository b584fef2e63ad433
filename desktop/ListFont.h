#pragma once

#include <QFont>

#include "master/document/DesktopSettings.h"

namespace vantrel::desktop {

// The list font between its stored description ("Font", the old logical-font
// layout) and Qt. Heights are pixels: a negative height is the character
// height, a positive one the cell height.
QFont FontFromDescription(const FontDescription& description);

// The description of a font, keeping the fields Qt has no notion of
// (character set, precisions, quality, pitch and family) from `base`.
// A face name without a CP932 form keeps the face of `base`.
FontDescription DescriptionFromFont(const QFont& font, const FontDescription& base);

// Lets the stored face names of the old platform find the installed
// metric-compatible faces. Called once at start.
void InstallFontSubstitutes();

}  // namespace vantrel::desktop
