#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace vantrel::ui {
class CDialogBase;
}  // namespace vantrel::ui

namespace vantrel::handheld {

class CDeviceScreen;

// The layout arithmetic of the handheld's dialogs, in the screen's pixels.
// Screen coordinates of a control turn back into client ones by subtracting
// the caption's 20 pixels, as the dialogs always did.
namespace layout {

inline constexpr int kCaptionOffset = 20;
inline constexpr int kMargin = 5;

// Moves a dialog's window to the work area's left and top with the work
// area's right coordinate as its width and its bottom coordinate as its
// height (the work area's size, as it starts at the screen's origin), on top.
void FitToWorkArea(ui::CDialogBase& dialog, CDeviceScreen& screen);

// Moves a dialog's window to the top right corner of the work area, size
// unchanged, on top; on a work area narrower than the window, to its left edge.
void ToTopRightCorner(ui::CDialogBase& dialog, CDeviceScreen& screen);

// Keeps a control's size and puts it `kMargin` from the client area's right
// edge, at its own top edge (its screen coordinate less the caption's 20).
void AlignRight(QWidget& control, QSize client, CDeviceScreen& screen);

}  // namespace layout
}  // namespace vantrel::handheld
