#include "desktop/FontChooser.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <algorithm>

namespace vantrel::desktop {
namespace {

// Shows the sample in Japanese, the list's own script, when the face can draw
// it. The dialog takes a script only as the user's choice in its script box.
void ShowJapaneseSample(QFontDialog& dialog, const QString& family) {
  if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese)) return;
  const QList<QComboBox*> boxes = dialog.findChildren<QComboBox*>();
  if (boxes.size() != 1) return;  // the script box is the dialog's only one
  QComboBox& scripts = *boxes.front();
  const int japanese = scripts.findText(QFontDatabase::writingSystemName(QFontDatabase::Japanese));
  if (japanese < 0) return;
  scripts.setCurrentIndex(japanese);
  emit scripts.activated(japanese);
}

void SetFamilies(QFont& font, const QFont& from) {
  if (from.families().isEmpty())
    font.setFamily(from.family());
  else
    font.setFamilies(from.families());
}

}  // namespace

QFont LimitFontSize(QFont font) {
  const double points = QFontInfo(font).pointSizeF();
  const double limited =
      std::clamp(points, double(FontChooser::kSmallestPoints), double(FontChooser::kLargestPoints));
  if (limited != points) font.setPointSizeF(limited);
  return font;
}

std::optional<QFont> QtFontChooser::ChooseFont(QWidget* owner, const QFont& current) {
  // A stored face name of the old platform (such as "ＭＳ Ｐゴシック") is no
  // installed family: the dialog opens on the face that draws it instead.
  const QString drawnBy = QFontInfo(current).family();
  QFont shown = current;
  shown.setFamilies({drawnBy});
  QFontDialog dialog(owner);
  // Qt's own dialog: it speaks the program's language on every desktop and
  // can be pre-set as below, which a desktop's own font dialog cannot.
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  dialog.setWindowTitle(QStringLiteral("フォント"));
  dialog.setCurrentFont(shown);
  ShowJapaneseSample(dialog, drawnBy);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  QFont chosen = LimitFontSize(dialog.selectedFont());
  // The same face keeps its stored name.
  if (chosen.family() == drawnBy) SetFamilies(chosen, current);
  return chosen;
}

}  // namespace vantrel::desktop
