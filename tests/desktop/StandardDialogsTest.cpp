#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "ShellFixture.h"
#include "desktop/FileChooser.h"
#include "desktop/FontChooser.h"
#include "desktop/ListFont.h"

namespace vantrel::desktop {
namespace {

using test::WhenModal;

QStringList VisibleButtonTexts(QWidget& dialog) {
  QStringList texts;
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->isVisible()) texts << button->text();
  return texts;
}

TEST(StandardDialogs, FileDialogsSpeakTheLocalesLanguage) {
  ASSERT_EQ(QLocale::system().language(), QLocale::Japanese);
  test::TempDir folder;
  const std::filesystem::path existing = folder.Write("master.csv", "");
  QtFileChooser chooser;

  QStringList openButtons;
  bool ownDialog = false;  // Qt's, not the desktop's, which may speak another language
  WhenModal<QFileDialog>([&](QFileDialog& dialog) {
    ownDialog = dialog.testOption(QFileDialog::DontUseNativeDialog);
    openButtons = VisibleButtonTexts(dialog);
    dialog.reject();
  });
  EXPECT_EQ(chooser.OpenFileName(nullptr), std::nullopt);
  EXPECT_TRUE(ownDialog);
  EXPECT_TRUE(openButtons.contains(QStringLiteral("開く(&O)")))
      << openButtons.join(u'|').toStdString();
  EXPECT_TRUE(openButtons.contains(QStringLiteral("キャンセル")));

  // Saving over a file asks first, in the same language.
  QStringList saveButtons;
  QString question;
  WhenModal<QFileDialog>([&](QFileDialog& dialog) {
    saveButtons = VisibleButtonTexts(dialog);
    WhenModal<QMessageBox>([&](QMessageBox& box) {
      question = box.text();
      box.button(QMessageBox::No)->click();
    });
    QMetaObject::invokeMethod(&dialog, "accept");  // over the proposed, existing file
    dialog.reject();
  });
  EXPECT_EQ(chooser.SaveFileName(nullptr, existing), std::nullopt);
  EXPECT_TRUE(saveButtons.contains(QStringLiteral("保存(&S)")))
      << saveButtons.join(u'|').toStdString();
  const QString english = QStringLiteral("%1 already exists.\nDo you want to replace it?");
  const QString translated = QCoreApplication::translate("QFileDialog", english.toUtf8());
  EXPECT_NE(translated, english);
  EXPECT_EQ(question, translated.arg(QStringLiteral("master.csv")));
}

// What the real font dialog showed when it opened.
struct FontDialogSeen {
  bool ownDialog = false;  // Qt's, which can be pre-set, not the desktop's
  QFont font;
  QStringList texts;  // of its edit fields: family, style, size, sample
};

// Runs the real font dialog on `current`; `act` chooses in it, then OK.
std::optional<QFont> ChooseInRealDialog(const QFont& current, FontDialogSeen& seen,
                                        std::function<void(QFontDialog&)> act = {}) {
  WhenModal<QFontDialog>([&seen, act](QFontDialog& dialog) {
    seen.ownDialog = dialog.testOption(QFontDialog::DontUseNativeDialog);
    seen.font = dialog.currentFont();
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) seen.texts << edit->text();
    if (act) act(dialog);
    dialog.accept();
  });
  return QtFontChooser().ChooseFont(nullptr, current);
}

TEST(StandardDialogs, FontDialogOpensOnTheFaceThatDrawsTheListFontAndGivesItsNameBack) {
  const FontDescription stored = FontDescription::ListDefault();  // "ＭＳ Ｐゴシック", 16 pixels
  const QFont listFont = FontFromDescription(stored);
  const QString drawnBy = QFontInfo(listFont).family();
  ASSERT_NE(drawnBy, QStringLiteral("ＭＳ Ｐゴシック"));

  FontDialogSeen seen;
  std::optional<QFont> chosen = ChooseInRealDialog(listFont, seen);
  EXPECT_TRUE(seen.ownDialog);
  EXPECT_EQ(seen.font.family(), drawnBy);
  EXPECT_EQ(seen.font.pointSize(), 12);  // 16 pixels
  EXPECT_TRUE(seen.texts.contains(QFontDatabase::writingSystemSample(QFontDatabase::Japanese)))
      << seen.texts.join(u'|').toStdString();
  ASSERT_TRUE(chosen);
  EXPECT_EQ(DescriptionFromFont(*chosen, stored), stored);  // OK without a change

  // Another size of the same face keeps the stored name.
  chosen = ChooseInRealDialog(listFont, seen, [](QFontDialog& dialog) {
    QFont larger = dialog.currentFont();
    larger.setPointSize(14);
    dialog.setCurrentFont(larger);
  });
  ASSERT_TRUE(chosen);
  const FontDescription larger = DescriptionFromFont(*chosen, stored);
  EXPECT_EQ(larger.faceName, stored.faceName);
  EXPECT_LT(larger.height, stored.height);

  // Another face is stored by its own name.
  QStringList others = QFontDatabase::families(QFontDatabase::Japanese);
  others.removeAll(drawnBy);
  ASSERT_FALSE(others.isEmpty());
  const QString other = others.front();
  chosen = ChooseInRealDialog(listFont, seen, [other](QFontDialog& dialog) {
    QFont font = dialog.currentFont();
    font.setFamily(other);
    dialog.setCurrentFont(font);
  });
  ASSERT_TRUE(chosen);
  EXPECT_EQ(
      QString::fromStdString(text::Cp932ToUtf8Lossy(DescriptionFromFont(*chosen, stored).faceName)),
      other);
}

}  // namespace
}  // namespace vantrel::desktop
