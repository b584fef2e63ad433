/*
 * Types into a live numeric edit, then compares the text left in it and the beeps its message
 * service counted. The filter works on key presses, one character at a time, while setText goes
 * round it and so can prepare content. The static Passes is checked apart, without a widget.
 */
#include "framework/NumericEdit.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "WidgetTestSupport.h"
#include "support/ScriptedMessages.h"

namespace vantrel::test {
namespace {

class CNumericEditTest : public ::testing::Test {
 protected:
  void SetUp() override { ShowActive(edit); }
  ScriptedMessages messages;
  ui::CNumericEdit edit{messages};
};

TEST_F(CNumericEditTest, TypedCharactersPassOnlyWhenNumeric) {
  const std::tuple<const char*, const char*, int> cases[] = {
      {"0123456789", "0123456789", 0},
      {"-12.5", "-12.5", 0},
      {"1-2..", "1-2..", 0},  // where "-" and "." stand is the owner's concern
      {"12a3", "123", 1},
      {"x +e,", "", 5},
      {"１２", "", 2},  // full-width digits are other characters
      {"鋼", "", 1},
  };
  for (const auto& [typed, shown, beeps] : cases) {
    edit.clear();
    // One edit and one counter serve the whole table, so both are reset before each case.
    messages.beeps = 0;
    TypeText(&edit, QString::fromUtf8(typed));
    EXPECT_EQ(edit.text(), QString::fromUtf8(shown)) << typed;
    EXPECT_EQ(messages.beeps, beeps) << typed;
  }
}

TEST_F(CNumericEditTest, ControlCharactersBeepPasteIncluded) {
  QGuiApplication::clipboard()->setText(QStringLiteral("999"));
  edit.setText(QStringLiteral("12"));
  edit.selectAll();
  for (const Qt::Key key : {Qt::Key_V, Qt::Key_X, Qt::Key_C, Qt::Key_Z, Qt::Key_A}) {
    QTest::keyClick(&edit, key, Qt::ControlModifier);
  }
  QTest::keyClick(&edit, Qt::Key_Backspace, Qt::ControlModifier);
  // One beep for each of the five letters and one for Ctrl+Backspace.
  EXPECT_EQ(messages.beeps, 6);
  EXPECT_EQ(edit.text(), QStringLiteral("12"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("999"));  // nothing cut
}

TEST_F(CNumericEditTest, EditingKeysKeepWorking) {
  edit.setText(QStringLiteral("123"));
  edit.setCursorPosition(3);
  // From 123 with the cursor at the end: Backspace leaves 12, Home and Delete leave 2, End and
  // Left put the cursor back before the 2, and the point goes in there.
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QTest::keyClick(&edit, Qt::Key_Home);
  QTest::keyClick(&edit, Qt::Key_Delete);
  QTest::keyClick(&edit, Qt::Key_End);
  QTest::keyClick(&edit, Qt::Key_Left);
  QTest::keyClicks(&edit, QStringLiteral("."));
  EXPECT_EQ(edit.text(), QStringLiteral(".2"));
  EXPECT_EQ(messages.beeps, 0);
  // Text set by the program, or inserted for an on-screen keypad, is not filtered.
  edit.insert(QStringLiteral("ab"));
  // The cursor stood after the point, so the letters land between it and the 2.
  EXPECT_EQ(edit.text(), QStringLiteral(".ab2"));
}

TEST(CNumericEditFilterTest, Passes) {
  for (const char16_t c : std::u16string(u"\b-.0123456789"))
    EXPECT_TRUE(ui::CNumericEdit::Passes(c));
  // 0x16 is the character of Ctrl+V; / and : are the ASCII neighbours of 0 and 9 and catch a digit
  // range that is one too wide.
  for (const char16_t c : std::u16string(u"+,e E\x16\r\t/:"))
    EXPECT_FALSE(ui::CNumericEdit::Passes(c));
}

}  // namespace
}  // namespace vantrel::test
