#pragma once

#include <QRect>

namespace vantrel::ui {

// `window` moved as little as needed to lie inside `area`, size unchanged;
// one larger than the area keeps its left and top edges (its caption and
// first controls) inside it.
QRect KeptInside(QRect window, const QRect& area);

// `window` (in global coordinates) kept inside the available area of the
// screen that holds most of it, or of the primary screen when it lies on
// none, as KeptInside keeps it: a place stored on a larger or a second
// monitor opens where the user can see it.
QRect KeptOnScreen(const QRect& window);

}  // namespace vantrel::ui
