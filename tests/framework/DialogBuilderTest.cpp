/*
 * Builds dialogs from sample templates and drives them with simulated key and mouse events. The
 * tests go from the conversion of dialog units to pixels, through the controls the builder makes
 * and registers by id, to the running dialog: focus, default and cancel commands, closing and
 * repeated runs. ProbeDialog counts the start and end hooks. A dialog has to be created and made
 * active before keys or focus are tested, and actions inside a modal run are queued beforehand,
 * because DoModal returns only when the dialog has ended.
 */
#include "framework/DialogBuilder.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "SampleTemplates.h"
#include "WidgetTestSupport.h"
#include "framework/DialogBase.h"
#include "framework/NumericEdit.h"
#include "support/ScriptedMessages.h"

namespace vantrel::test {
namespace {

using ui::CDialogBase;
using ui::ControlKind;

// Counts what the hooks see.
class ProbeDialog : public CDialogBase {
 public:
  explicit ProbeDialog(const ui::DialogTemplate& dialogTemplate, MessageService& messages)
      : CDialogBase(dialogTemplate, messages, ui::DesktopExchange()) {}
  int inits = 0;
  int destroys = 0;

 protected:
  bool OnInitDialog() override {
    ++inits;
    return CDialogBase::OnInitDialog();
  }
  void OnDestroy() override { ++destroys; }
};

TEST(DialogUnitsTest, BaseUnitsOfTheTemplateFonts) {
  struct Case {
    ui::DialogFont font;
    int x, y, pixels;
  };
  // The pixel size is four thirds of the point size: 9 gives 12 and 12 gives 16.
  const Case cases[] = {
      {{"ＭＳ Ｐゴシック", 9}, 7, 12, 12},
      {{"ＭＳ Ｐゴシック", 12}, 9, 16, 16},
      {{"Unknown Face", 9}, 7, 12, 12},  // derived from the point size
      {{"Unknown Face", 0}, 7, 12, 12},  // a broken size falls back to 9 points
  };
  for (const Case& c : cases) {
    const ui::BaseUnits base = ui::BaseUnitsFor(c.font);
    EXPECT_EQ(base.x, c.x) << c.font.face << " " << c.font.pointSize;
    EXPECT_EQ(base.y, c.y) << c.font.face << " " << c.font.pointSize;
    EXPECT_EQ(base.fontPixels, c.pixels) << c.font.face << " " << c.font.pointSize;
  }
  // Rounded half away from zero, as the old integer arithmetic did.
  const ui::BaseUnits base{7, 12, 12};
  // A horizontal unit is a quarter of the base width, a vertical one an eighth of the base height:
  // 161 × 7 / 4 = 281.75 and 7 × 12 / 8 = 10.5. For -50 the exact -87.5 becomes -88, not -87.
  EXPECT_EQ(ui::DialogToPixelsX(161, base), 282);  // 281.75
  EXPECT_EQ(ui::DialogToPixelsX(50, base), 88);    // 87.5
  EXPECT_EQ(ui::DialogToPixelsY(7, base), 11);     // 10.5
  EXPECT_EQ(ui::DialogToPixelsX(-50, base), -88);
}

TEST(DialogUnitsTest, TemplateFontUsesTheInstalledStandIn) {
  const QFont font = ui::TemplateQFont({"ＭＳ Ｐゴシック", 9});
  EXPECT_EQ(font.pixelSize(), 12);
  EXPECT_EQ(font.families().value(0), QStringLiteral("IPAPGothic"));
}

TEST(DialogBuilderTest, BuildsEveryControlOfTheTableFoundById) {
  ScriptedMessages messages;
  QWidget host;
  const ui::DialogControls controls =
      ui::DialogBuilder::Build(ProductInputTemplate(), host, messages);

  // 218 × 7 / 4 = 381.5 and 115 × 12 / 8 = 172.5, both rounded up.
  EXPECT_EQ(host.size(), QSize(382, 173));  // 218×115 units at 7×12
  EXPECT_EQ(controls.InOrder().size(), ProductInputTemplate().controls.size());

  auto* ok = controls.Get<QPushButton>(1);
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->isDefault());
  EXPECT_EQ(ok->text(), QStringLiteral("引当"));
  EXPECT_EQ(ok->geometry(), QRect(282, 11, 88, 21));
  EXPECT_EQ(controls.DefaultId(), 1);
  EXPECT_FALSE(controls.Get<QPushButton>(2)->isDefault());

  auto* grade = controls.Get<QComboBox>(1014);
  ASSERT_NE(grade, nullptr);
  EXPECT_TRUE(grade->isEditable());
  EXPECT_EQ(grade->geometry().topLeft(), QPoint(72, 11));
  EXPECT_LT(grade->height(), ui::DialogToPixelsY(87, controls.Base()));  // the list drops below

  for (const int id : {1013, 1003, 1004, 1005, 1006}) {
    EXPECT_NE(controls.Get<ui::CNumericEdit>(id), nullptr) << id;
    // The object name is derived from the id, so Qt's own child search must find the same widget
    // as the lookup by id.
    EXPECT_EQ(host.findChild<QWidget*>(ui::ControlObjectName(id)), controls.Find(id)) << id;
  }
  for (const int id : {1018, 1019, 1020, 1021}) EXPECT_NE(controls.Get<QRadioButton>(id), nullptr);
  EXPECT_EQ(controls.Find(4711), nullptr);
  EXPECT_EQ(controls.Get<QComboBox>(1013), nullptr);  // wrong type

  // The statics without ids are there with their texts, in table order.
  QStringList statics;
  for (QWidget* widget : controls.InOrder()) {
    if (auto* label = qobject_cast<QLabel*>(widget)) statics << label->text();
  }
  EXPECT_EQ(statics,
            QStringList({"鋼種", "厚み", "幅", "製品長", "加工しろ", "個数", "回転", "等分切断"}));
  EXPECT_EQ(host.font().pixelSize(), 12);
}

TEST(DialogBuilderTest, StylesDisabledHiddenAndRadioGroups) {
  // A copy, so the styles set below stay in this test. The indexes follow the table order: entry 1
  // is control 1007, entry 5 is control 2.
  ui::DialogTemplate dialogTemplate = HandheldTemplate();
  dialogTemplate.controls[1].style |= ui::style::kDisabled;
  dialogTemplate.controls[5].style |= ui::style::kHidden;
  ScriptedMessages messages;
  QWidget host;
  const ui::DialogControls controls = ui::DialogBuilder::Build(dialogTemplate, host, messages);
  // Children of a host that is not shown count as invisible, so without this the check for the
  // hidden control would pass for any control.
  host.show();

  EXPECT_FALSE(controls.Find(1007)->isEnabled());
  EXPECT_FALSE(controls.Find(2)->isVisible());
  EXPECT_EQ(host.size(), QSize(513, 200));  // 228×100 units at 9×16
  EXPECT_FALSE(controls.Get<QComboBox>(1005)->isEditable());

  // Group marks, also on statics, end a radio group.
  QButtonGroup* rotation = controls.RadioGroup(1019);
  QButtonGroup* division = controls.RadioGroup(1015);
  ASSERT_NE(rotation, nullptr);
  ASSERT_NE(division, nullptr);
  EXPECT_NE(rotation, division);
  EXPECT_EQ(rotation, controls.RadioGroup(1013));
  EXPECT_EQ(rotation->buttons().size(), 2);
  // Ids in a group are positions from 0, the same numbers a radio member saves.
  EXPECT_EQ(rotation->id(controls.Get<QRadioButton>(1013)), 1);

  // Qt makes radio buttons under one parent exclusive by default; here both stay checked, because
  // each group is exclusive only within itself. The later click on 1019 clears 1013 and leaves
  // 1014.
  QTest::mouseClick(controls.Find(1013), Qt::LeftButton);
  QTest::mouseClick(controls.Find(1014), Qt::LeftButton);
  EXPECT_TRUE(controls.Get<QRadioButton>(1013)->isChecked());
  EXPECT_TRUE(controls.Get<QRadioButton>(1014)->isChecked());
  QTest::mouseClick(controls.Find(1019), Qt::LeftButton);
  EXPECT_FALSE(controls.Get<QRadioButton>(1013)->isChecked());
  EXPECT_TRUE(controls.Get<QRadioButton>(1014)->isChecked());
}

TEST(DialogBuilderTest, TabOrderIsTableOrderOfTheTabStops) {
  ScriptedMessages messages;
  ProbeDialog dialog(ProductInputTemplate(), messages);
  ASSERT_TRUE(dialog.Create());
  ShowActive(dialog);
  // The first tab stop takes the focus at the start.
  EXPECT_EQ(FocusedId(dialog), 1);

  std::vector<int> visited;
  // Eleven stops make the full circle: the last Tab comes back to control 1, where the focus
  // began.
  for (int step = 0; step < 11; ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(FocusedId(dialog));
  }
  // Statics and the group box take no focus; a radio group is one stop.
  EXPECT_EQ(visited,
            (std::vector<int>{2, 1014, 1013, 1003, 1004, 1005, 1006, 1018, 1020, 1007, 1}));
}

TEST(CDialogBaseTest, EnterIssuesTheDefaultCommandEscTheCancelCommand) {
  struct Case {
    const char* name;
    int focusId;
    Qt::Key key;
    ui::StyleFlags defaultStyle;
    int expectedCommand;  // 0: none
    int expectedBeeps;
  };
  // The last two rows change the default button's style: hidden, it still answers Enter with
  // command 1; disabled, it gives a beep and no command.
  const Case cases[] = {
      {"Enter in an edit", 1013, Qt::Key_Return, 0, 1, 0},
      {"keypad Enter in the combo box", 1014, Qt::Key_Enter, 0, 1, 0},
      {"Enter on another button presses that one", 1007, Qt::Key_Return, 0, 1007, 0},
      {"Esc in an edit", 1013, Qt::Key_Escape, 0, 2, 0},
      {"Enter with the default button hidden", 1013, Qt::Key_Return, ui::style::kHidden, 1, 0},
      {"Enter with the default button disabled", 1013, Qt::Key_Return, ui::style::kDisabled, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::DialogTemplate dialogTemplate = ProductInputTemplate();
    dialogTemplate.controls[0].style |= c.defaultStyle;
    ScriptedMessages messages;
    ProbeDialog dialog(dialogTemplate, messages);
    std::vector<int> commands;
    // These handlers record the id and do not end the dialog. The id is captured by value, since
    // the loop variable is gone when a button fires.
    for (const int id : {1, 2, 1007})
      dialog.OnButton(id, [&commands, id] { commands.push_back(id); });
    ASSERT_TRUE(dialog.Create());
    ShowActive(dialog);
    dialog.GotoDlgCtrl(dialog.Item(c.focusId));
    QTest::keyClick(QApplication::focusWidget(), c.key);
    EXPECT_EQ(commands,
              c.expectedCommand == 0 ? std::vector<int>{} : std::vector<int>{c.expectedCommand});
    EXPECT_EQ(messages.beeps, c.expectedBeeps);
  }
}

TEST(CDialogBaseTest, CancelPathsEndWithCommandTwo) {
  ScriptedMessages messages;
  ProbeDialog dialog(ProductInputTemplate(), messages);
  ASSERT_TRUE(dialog.Create());
  ShowActive(dialog);
  QTest::keyClick(dialog.Item(1013), Qt::Key_Escape);
  EXPECT_TRUE(dialog.Ended());
  EXPECT_EQ(dialog.EndCode(), ui::kIdCancel);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.destroys, 1);

  // The close box asks command 2, which a dialog may refuse.
  ASSERT_TRUE(dialog.Create());
  bool refuse = true;
  // The flag is captured by reference, so the change further down takes effect without a new
  // handler. While it is true the command returns without ending the dialog, and the window stays.
  dialog.OnButton(2, [&] {
    if (!refuse) dialog.EndDialog(ui::kIdCancel);
  });
  ShowActive(dialog);
  dialog.close();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.Ended());
  refuse = false;
  dialog.close();
  EXPECT_TRUE(dialog.Ended());
  // One call for each end: the refused close did not add to the count.
  EXPECT_EQ(dialog.destroys, 2);
}

TEST(CDialogBaseTest, DoModalBuildsTheControlsAnewForEveryRun) {
  ScriptedMessages messages;
  ProbeDialog dialog(ProductInputTemplate(), messages);
  std::vector<QWidget*> editsSeen;
  int clears = 0;
  // Registered once, before either run; the two clicks counted at the end show that the handler
  // outlives the controls it serves.
  dialog.OnButton(1007, [&] { ++clears; });
  for (int run = 0; run < 2; ++run) {
    // DoModal blocks, so the clicks are queued first and run once its event loop turns. Without
    // the click on 1 the loop would not end.
    QTimer::singleShot(0, &dialog, [&] {
      editsSeen.push_back(dialog.Item(1013));
      QTest::mouseClick(dialog.Item(1007), Qt::LeftButton);
      QTest::mouseClick(dialog.Item(1), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), ui::kIdOk);
  }
  EXPECT_EQ(dialog.inits, 2);
  EXPECT_EQ(dialog.destroys, 2);
  EXPECT_EQ(clears, 2);
  // Only the number is compared: the first pointer belongs to a deleted control, must not be used,
  // and may even equal the address of a new one.
  ASSERT_EQ(editsSeen.size(), 2u);
  EXPECT_EQ(dialog.findChildren<ui::CNumericEdit*>().size(), 5);  // old controls are gone
}

// A dialog run again opens where it was when it ended, not where the window
// manager would put a window shown anew.
TEST(CDialogBaseTest, ADialogRunAgainOpensWhereItEnded) {
  ScriptedMessages messages;
  ProbeDialog dialog(ProductInputTemplate(), messages);
  std::vector<QPoint> shownAt;
  // The second run shows that the move is kept, the third that the position does not drift when
  // nobody moves the dialog.
  for (int run = 0; run < 3; ++run) {
    QTimer::singleShot(0, &dialog, [&, run] {
      shownAt.push_back(dialog.pos());
      if (run == 0) dialog.move(dialog.pos() + QPoint(37, 23));  // the user moves it
      QTest::mouseClick(dialog.Item(1), Qt::LeftButton);
    });
    dialog.DoModal();
  }
  ASSERT_EQ(shownAt.size(), 3u);
  EXPECT_EQ(shownAt[1], shownAt[0] + QPoint(37, 23));
  EXPECT_EQ(shownAt[2], shownAt[1]);
}

TEST(CDialogBaseTest, FocusHookAndNextControl) {
  class FocusProbe : public ProbeDialog {
   public:
    using ProbeDialog::ProbeDialog;
    std::vector<int> focused;

   protected:
    void OnControlFocus(int id) override { focused.push_back(id); }
  };
  ScriptedMessages messages;
  FocusProbe dialog(HandheldTemplate(), messages);
  ASSERT_TRUE(dialog.Create());
  ShowActive(dialog);
  // Showing the dialog may already have reported a focus; only the moves below are to be counted.
  dialog.focused.clear();
  auto* quantity = dialog.Control<QLineEdit>(1011);
  quantity->setText(QStringLiteral("12"));
  dialog.GotoDlgCtrl(quantity);
  EXPECT_EQ(quantity->selectedText(), QStringLiteral("12"));
  // The next tab stop after the last numeric field is the default button.
  dialog.NextDlgCtrl();
  EXPECT_EQ(FocusedId(dialog), 1);
  QTest::mouseClick(dialog.Item(1013), Qt::LeftButton);
  // Focus set by GotoDlgCtrl, by NextDlgCtrl and by the mouse is reported once each.
  EXPECT_EQ(dialog.focused, (std::vector<int>{1011, 1, 1013}));
}

TEST(CDialogBaseTest, EndingInsideInitialisationSkipsTheModalLoop) {
  class EndsAtOnce : public ProbeDialog {
   public:
    using ProbeDialog::ProbeDialog;

   protected:
    bool OnInitDialog() override {
      // The end comes before the modal loop starts. If DoModal entered the loop all the same,
      // nothing would end it and the test would hang.
      EndDialog(7);
      return true;
    }
  };
  ScriptedMessages messages;
  EndsAtOnce dialog(ProductInputTemplate(), messages);
  EXPECT_EQ(dialog.DoModal(), 7);
  EXPECT_EQ(dialog.destroys, 1);
}

}  // namespace
}  // namespace vantrel::test
