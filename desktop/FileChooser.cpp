#include "desktop/FileChooser.h"

#include <QFileDialog>

#include "framework/QtText.h"

namespace vantrel::desktop {
namespace {

const QString kFilters = QStringLiteral("Ormelda ﾌｧｲﾙ (*.csv);;すべてのﾌｧｲﾙ (*)");

std::optional<std::filesystem::path> Chosen(QFileDialog& dialog) {
  // Qt's own dialog: it speaks the program's language on every desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return ToPath(dialog.selectedFiles().first());
}

}  // namespace

std::optional<std::filesystem::path> QtFileChooser::OpenFileName(QWidget* owner) {
  QFileDialog dialog(owner, QStringLiteral("開く"));
  dialog.setNameFilters(kFilters.split(QStringLiteral(";;")));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  return Chosen(dialog);
}

std::optional<std::filesystem::path> QtFileChooser::SaveFileName(
    QWidget* owner, const std::filesystem::path& proposed) {
  QFileDialog dialog(owner, QStringLiteral("名前を付けて保存"));
  dialog.setNameFilters(kFilters.split(QStringLiteral(";;")));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("csv"));  // a name without extension gets ".csv"
  dialog.selectFile(FromPath(proposed));
  return Chosen(dialog);
}

std::optional<std::filesystem::path> QtFileChooser::FolderName(
    QWidget* owner, const std::filesystem::path& current) {
  QFileDialog dialog(owner, QStringLiteral("ﾌｫﾙﾀﾞの選択"));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setDirectory(FromPath(current));
  return Chosen(dialog);
}

}  // namespace vantrel::desktop
