/*
 * Checks how dialog members and controls are copied into each other, on one desktop and one
 * handheld dialog. Both fixtures build the dialog over a ScriptedMessages, so a failed save leaves
 * its message in a list. The tests fill controls and call UpdateData(true) to save, or set members
 * and call UpdateData(false) to load, then compare members, messages and focus. The first failure
 * ends a save, so several checks depend on which fields come before or after the failing one.
 */
#include "framework/DataExchange.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <limits>

#include "ExchangeDialogs.h"
#include "WidgetTestSupport.h"
#include "framework/ComboText.h"
#include "support/ScriptedMessages.h"

namespace vantrel::test {
namespace {

using Icon = MessageBoxRequest::Icon;

TEST(FieldTextTest, TextLengthInBytesOrUnits) {
  // Five ASCII characters, one kanji and two half-width marks: 5 + 2 + 1 + 1 = 9 bytes in code
  // page 932, but 5 + 1 + 2 = 8 UTF-16 units.
  const QString mixed = QStringLiteral("SS400鋼ｶﾞ");  // ｶﾞ: two half-width katakana
  EXPECT_EQ(ui::TextLength(mixed, ui::TextUnit::Cp932Bytes), 9);
  EXPECT_EQ(ui::TextLength(mixed, ui::TextUnit::Utf16Units), 8);
  // Outside the code page: one byte, the "?" of the conversion.
  EXPECT_EQ(ui::TextLength(QStringLiteral("😀a"), ui::TextUnit::Cp932Bytes), 2);
}

// One field of the exchange set to a text, the rest valid.
struct SaveCase {
  const char* name;
  int id;
  const char* text;
  const char* message;  // nullptr: the save passes
};

class DesktopExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dialog.Create());
    ShowActive(dialog);
    Fill({{1014, "SS400"}, {1013, "20"}, {1003, "100"}, {1004, "200"}, {1005, "1.5"}, {1006, "3"}});
  }
  // An id names either a line edit or a combo box; the lookup for the other type gives null and is
  // skipped. An unknown id is therefore passed over silently. setEditText changes the shown text
  // without choosing a list entry.
  void Fill(std::initializer_list<std::pair<int, const char*>> texts) {
    for (const auto& [id, text] : texts) {
      if (auto* edit = dialog.Control<QLineEdit>(id)) edit->setText(QString::fromUtf8(text));
      if (auto* combo = dialog.Control<QComboBox>(id)) combo->setEditText(QString::fromUtf8(text));
    }
  }

  // Declared before the dialog, which is built with it and must be destroyed first.
  ScriptedMessages messages;
  DesktopExchangeDialog dialog{messages};
};

TEST_F(DesktopExchangeTest, ConversionsRangesAndMessages) {
  // Eight kanji make 16 bytes and pass; the S before them makes 17, though only 9 UTF-16 units, so
  // the desktop limit counts bytes. The huge quantity is saturated to 2147483647 and so gets the
  // range message, not the one for a malformed integer.
  const SaveCase cases[] = {
      {"a thickness in range", 1013, "9999.9", nullptr},
      {"blanks around a number", 1013, "  20 ", nullptr},
      {"the lower limit", 1013, "0", nullptr},
      {"an empty thickness", 1013, "", "数字を入力してください。"},
      {"a malformed thickness", 1013, "1-2", "数字を入力してください。"},
      {"minus zero", 1013, "-0", "数字を入力してください。"},
      {"beyond the upper limit", 1013, "10000", "0 から 9999.9 までの数字を入力してください。"},
      {"below the lower limit", 1004, "-1", "0 から 9999.9 までの数字を入力してください。"},
      {"an allowance too small", 1005, "-100", "-99.9 から 99.9 までの数字を入力してください。"},
      {"the allowance limit", 1005, "-99.9", nullptr},
      {"an empty allowance", 1005, "", "数字を入力してください。"},
      {"a zero quantity", 1006, "0", "1 から 999 までの整数を入力してください。"},
      {"a fractional quantity", 1006, "1.5", "整数を入力してください。"},
      {"a huge quantity", 1006, "99999999999", "1 から 999 までの整数を入力してください。"},
      {"the quantity limit", 1006, "999", nullptr},
      {"a grade of 16 bytes", 1014, "鋼鋼鋼鋼鋼鋼鋼鋼", nullptr},
      {"a grade of 17 bytes", 1014, "S鋼鋼鋼鋼鋼鋼鋼鋼", "16 文字以内で入力してください。"},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest has already called SetUp once; calling it for each row gives back valid fields, so
    // that only the row's own text can fail.
    SetUp();
    messages.shown.clear();
    Fill({{c.id, c.text}});
    EXPECT_EQ(dialog.UpdateData(true), c.message == nullptr);
    if (c.message == nullptr) {
      EXPECT_TRUE(messages.shown.empty());
      continue;
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, c.message);
    EXPECT_EQ(messages.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(messages.shown[0].owner, dialog.Owner());
    // The failing field has the focus with its whole text selected.
    EXPECT_EQ(FocusedId(dialog), c.id);
    if (auto* edit = dialog.Control<QLineEdit>(c.id)) {
      EXPECT_EQ(edit->selectedText(), edit->text());
    }
  }
}

TEST_F(DesktopExchangeTest, SavingStopsAtTheFirstFailure) {
  dialog.grade = "old";
  // No field holds -7, so a member still showing it was not written by the save.
  dialog.thickness = dialog.width = dialog.length = -7;
  dialog.quantity = -7;
  // Not a number: the fields before it take their new values, it keeps its own.
  Fill({{1003, "-"}, {1004, "10000"}});
  EXPECT_FALSE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.grade, "SS400");
  EXPECT_EQ(dialog.thickness, 20.0f);
  EXPECT_EQ(dialog.width, -7.0f);
  EXPECT_EQ(dialog.length, -7.0f);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"数字を入力してください。"});

  // Out of range: the failing field holds the number all the same.
  Fill({{1003, "50"}});
  EXPECT_FALSE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.width, 50.0f);
  EXPECT_EQ(dialog.length, 10000.0f);
  EXPECT_EQ(dialog.quantity, -7);
  EXPECT_EQ(FocusedId(dialog), 1004);
}

TEST_F(DesktopExchangeTest, LoadingShowsTheMembers) {
  dialog.thickness = 9999.9f;
  dialog.width = 0.0f;
  // Seven digits do not fit the six of the load format. The exponent form that results is not read
  // back as a number, which is why the length changes to 200 before the round trip.
  dialog.length = 1234567.0f;
  dialog.allowance = -99.9f;
  dialog.quantity = 42;
  // A radio member is a zero-based index in its group: 1 checks the second button, 1019, and -1
  // leaves 1020 and 1021 unchecked.
  dialog.rotation = 1;
  dialog.division = -1;
  dialog.UpdateData(false);
  EXPECT_EQ(dialog.Control<QLineEdit>(1013)->text(), "9999.9");
  EXPECT_EQ(dialog.Control<QLineEdit>(1003)->text(), "0");
  EXPECT_EQ(dialog.Control<QLineEdit>(1004)->text(), "1.23457e+06");
  EXPECT_EQ(dialog.Control<QLineEdit>(1005)->text(), "-99.9");
  EXPECT_EQ(dialog.Control<QLineEdit>(1006)->text(), "42");
  EXPECT_TRUE(dialog.Control<QRadioButton>(1019)->isChecked());
  EXPECT_FALSE(dialog.Control<QRadioButton>(1020)->isChecked());
  EXPECT_FALSE(dialog.Control<QRadioButton>(1021)->isChecked());

  // A round trip gives the members back; no button checked saves as -1.
  dialog.length = 200.0f;
  dialog.UpdateData(false);
  EXPECT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.thickness, 9999.9f);
  EXPECT_EQ(dialog.allowance, -99.9f);
  EXPECT_EQ(dialog.rotation, 1);
  EXPECT_EQ(dialog.division, -1);
}

TEST_F(DesktopExchangeTest, ComboLoadsByPrefixElseTheText) {
  auto* combo = dialog.Control<QComboBox>(1014);
  // Given out of order; AddString places them. Ignoring case, the second characters 4, C, S, U put
  // ss400 third, while a case-sensitive sort would put it last.
  for (const char* name : {"SUS304", "ss400", "S45C", "SCM440"}) {
    ui::AddString(*combo, QString::fromUtf8(name));
  }
  QStringList order;
  for (int i = 0; i < combo->count(); ++i) order << combo->itemText(i);
  EXPECT_EQ(order, QStringList({"S45C", "SCM440", "ss400", "SUS304"}));  // sorted, any case

  const std::tuple<const char*, const char*, int> cases[] = {
      {"SS", "ss400", 2},  // the first entry that begins with it, any case
      {"SUS304", "SUS304", 3},
      {"S", "S45C", 0},
      {"XYZ", "XYZ", 0},  // no entry: the text itself, selection untouched
      {"", "", -1},       // empty: no grade chosen
  };
  combo->setCurrentIndex(0);
  // The rows share one combo box, so their order matters: XYZ is expected at index 0 because the
  // row before it chose S45C.
  for (const auto& [grade, shown, index] : cases) {
    dialog.grade = QString::fromUtf8(grade);
    dialog.UpdateData(false);
    EXPECT_EQ(combo->currentText(), QString::fromUtf8(shown)) << grade;
    EXPECT_EQ(combo->currentIndex(), index) << grade;
  }
}

TEST_F(DesktopExchangeTest, GradeFieldTakesNoMoreThanSixteenBytes) {
  dialog.UpdateData(false);  // loading sets the field's limit
  QLineEdit* edit = dialog.Control<QComboBox>(1014)->lineEdit();
  edit->clear();
  TypeText(edit, QStringLiteral("AB鋼鋼鋼鋼鋼鋼鋼鋼"));
  EXPECT_EQ(edit->text(), QStringLiteral("AB鋼鋼鋼鋼鋼鋼鋼"));  // 2 + 14 bytes
  QTest::keyClicks(edit, QStringLiteral("C"));
  EXPECT_EQ(TextLength(edit->text(), ui::TextUnit::Cp932Bytes), 16);
  // A longer text set by the program stays, and can be shortened.
  edit->setText(QStringLiteral("鋼鋼鋼鋼鋼鋼鋼鋼鋼鋼"));
  // Ten kanji are 20 bytes and nine are 18, still above the limit, so a key that shortens the text
  // has to pass even while the text is too long.
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), QStringLiteral("鋼鋼鋼鋼鋼鋼鋼鋼鋼"));
}

class HandheldExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dialog.Create());
    auto* grades = dialog.Control<QComboBox>(1005);
    // Sorted on insertion, the list becomes ABCDEFGHIJKLMNOPQ, S45C, SS400; the tests below choose
    // entries by these indexes. The first name has 17 characters, one above the limit.
    for (const char* name : {"SS400", "S45C", "ABCDEFGHIJKLMNOPQ"}) {
      ui::AddString(*grades, QString::fromUtf8(name));
    }
    ShowActive(dialog);
  }
  void Set(int id, const char* text) {
    dialog.Control<QLineEdit>(id)->setText(QString::fromUtf8(text));
  }

  ScriptedMessages messages;
  HandheldExchangeDialog dialog{messages};
};

TEST_F(HandheldExchangeTest, ConversionsRangesAndMessages) {
  // Keep the row with 1000 last: the check after the loop reads the quantity it stored. Zero
  // passes here, where the desktop range begins at 1.
  const SaveCase cases[] = {
      {"an empty thickness", 1007, "", "数値を入力してください。"},
      {"beyond the upper limit", 1007, "10000", "0 から 9999.9 までの数値を入力してください。"},
      {"an allowance too large", 1010, "100", "-99.9 から 99.9 までの数値を入力してください。"},
      {"an empty quantity", 1011, "", "正の整数を入力してください。"},
      {"a negative quantity", 1011, "-1", "正の整数を入力してください。"},
      {"a zero quantity", 1011, "0", nullptr},
      {"a quantity of 1000", 1011, "1000", "0 から 999 までの整数を入力してください。"},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    messages.shown.clear();
    // This loop keeps one dialog, so the fields an earlier row may have spoiled are made valid
    // again first.
    Set(1007, "20");
    Set(1010, "0");
    Set(1011, "1");
    dialog.Control<QComboBox>(1005)->setCurrentIndex(1);
    Set(c.id, c.text);
    EXPECT_EQ(dialog.UpdateData(true), c.message == nullptr);
    if (c.message == nullptr) continue;
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(FocusedId(dialog), c.id);
  }
  // The out-of-range quantity is stored before it is refused.
  EXPECT_EQ(dialog.quantity, 1000u);
}

TEST_F(HandheldExchangeTest, DropDownListLoadsAndSavesItsSelection) {
  auto* grades = dialog.Control<QComboBox>(1005);
  dialog.grade = "ss";
  dialog.UpdateData(false);
  EXPECT_EQ(grades->currentText(), "SS400");
  dialog.grade = "XYZ";  // no entry: the selection stays
  dialog.UpdateData(false);
  EXPECT_EQ(grades->currentText(), "SS400");
  EXPECT_EQ(dialog.Control<QLineEdit>(1011)->text(), "0");  // "%u"

  // A listed name longer than 16 characters is refused on saving.
  grades->setCurrentIndex(0);
  EXPECT_EQ(grades->currentText(), "ABCDEFGHIJKLMNOPQ");
  EXPECT_FALSE(dialog.UpdateData(true));
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"16 文字以内で入力してください。"});
  EXPECT_EQ(dialog.grade, "ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(FocusedId(dialog), 1005);
  // The radio group before the grade saved its index; the one after did not.
  EXPECT_EQ(dialog.rotation, -1);
  // Buttons of different groups, so both stay checked: 1013 is the second of its group and saves
  // 1, 1014 the first and saves 0.
  dialog.Control<QRadioButton>(1013)->setChecked(true);
  dialog.Control<QRadioButton>(1014)->setChecked(true);
  grades->setCurrentIndex(1);
  EXPECT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.rotation, 1);
  EXPECT_EQ(dialog.division, 0);
}

TEST(DataExchangeTest, MissingControlsAreSkipped) {
  ScriptedMessages messages;
  ui::DialogControls none;
  ui::DataExchange dx(none, messages, ui::DesktopExchange(), true);
  // 1.0 lies outside the range passed below, so a range check on the untouched member would fail
  // the exchange.
  float real = 1.0f;
  // An existing group with no button checked would save -1; a missing one leaves the 3.
  int radio = 3;
  QString text = "x";
  dx.Real(99, real, 0.0f, 0.5f);
  dx.Radio(99, radio);
  dx.ComboText(99, text, 0);
  EXPECT_FALSE(dx.Failed());
  EXPECT_EQ(real, 1.0f);
  EXPECT_EQ(radio, 3);
  EXPECT_EQ(text, "x");
}

}  // namespace
}  // namespace vantrel::test
