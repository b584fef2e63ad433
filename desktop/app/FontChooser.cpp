/*
 * Lets the user pick a font in Qt's font dialog and keeps the accepted size between the chooser's
 * smallest and largest points.
 */
#include "desktop/app/FontChooser.h"

#include <QFontDialog>
#include <QFontInfo>
#include <algorithm>

namespace vantrel {

QFont LimitFontSize(QFont font) {
  const double points = QFontInfo(font).pointSizeF();
  const double limited =
      std::clamp(points, double(FontChooser::kSmallestPoints), double(FontChooser::kLargestPoints));
  // A size already within the limits is not set again, so that font comes back exactly as given.
  if (limited != points) font.setPointSizeF(limited);
  return font;
}

std::optional<QFont> QtFontChooser::ChooseFont(QWidget* owner, const QFont& current) {
  QFontDialog dialog(current, owner);
  dialog.setWindowTitle(QStringLiteral("フォント"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return LimitFontSize(dialog.selectedFont());
}

}  // namespace vantrel
