/*
 * Checks how a message request becomes a QMessageBox and how the user's reply comes back as a
 * MessageAnswer. The BuildBox tests read icon, texts, owner and flags from a box without running
 * it. Show() blocks until the box closes, so its tests queue a reply with AnswerNextBox beforehand
 * and let the event loop inside Show() deliver it.
 */
#include "framework/QtMessageService.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

namespace vantrel::test {
namespace {

using Buttons = MessageBoxRequest::Buttons;
using Icon = MessageBoxRequest::Icon;

// Sorted, because QMessageBox orders its buttons by the platform's layout; the expected texts are
// sorted the same way before comparing.
QStringList ButtonTexts(const QMessageBox& box) {
  QStringList texts;
  for (QAbstractButton* button : box.buttons()) texts << button->text();
  texts.sort();
  return texts;
}

TEST(QtMessageServiceTest, BoxesShowTheIconButtonsAndCaptionAsked) {
  ui::QtMessageService service(QStringLiteral("Vantrel"));
  struct Case {
    Buttons buttons;
    Icon icon;
    QMessageBox::Icon qtIcon;
    QStringList texts;
    QMessageBox::StandardButton defaultButton;
  };
  const Case cases[] = {
      {Buttons::Ok, Icon::Error, QMessageBox::Critical, {"OK"}, QMessageBox::Ok},
      {Buttons::OkCancel,
       Icon::Exclamation,
       QMessageBox::Warning,
       {"OK", "キャンセル"},
       QMessageBox::Ok},
      {Buttons::YesNo,
       Icon::Information,
       QMessageBox::Information,
       {"いいえ(&N)", "はい(&Y)"},
       QMessageBox::Yes},
      {Buttons::YesNoCancel,
       Icon::Question,
       QMessageBox::Question,
       {"いいえ(&N)", "キャンセル", "はい(&Y)"},
       QMessageBox::Yes},
      {Buttons::Ok, Icon::None, QMessageBox::NoIcon, {"OK"}, QMessageBox::Ok},
  };
  for (const Case& c : cases) {
    // The fourth field asks for a topmost box, the fifth is the owner and the last the caption.
    // Left empty, the caption falls back to the one given to the service.
    const auto box = service.BuildBox({"本文 <b>", c.icon, c.buttons, true, nullptr, {}});
    EXPECT_EQ(box->icon(), c.qtIcon);
    QStringList expected = c.texts;
    expected.sort();
    EXPECT_EQ(ButtonTexts(*box), expected);
    EXPECT_EQ(box->defaultButton(), box->button(c.defaultButton));
    EXPECT_EQ(box->text(), QStringLiteral("本文 <b>"));
    // Plain text keeps the tag in the body as literal characters; Qt's automatic detection could
    // take it for rich text.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Vantrel"));
    EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
  }
}

// A style that gives the standard buttons of dialogs their pictures, as some
// desktops' styles do.
class ButtonsWithIcons : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  // Answers the one hint itself and passes the others on, so the dialogs otherwise keep the look
  // of the base style.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

TEST(QtMessageServiceTest, ButtonsCarryNoPicturesWhateverTheStyle) {
  const QString previous = QApplication::style()->name();
  // QApplication takes ownership of the style it is given, and the proxy owns its base, so neither
  // is deleted here.
  QApplication::setStyle(new ButtonsWithIcons(QStyleFactory::create(previous)));
  ui::QtMessageService service(QStringLiteral("Vantrel"));
  const auto box = service.BuildBox({"x", Icon::Question, Buttons::YesNoCancel, true, nullptr, {}});
  // setStyle deleted the earlier style object, so it is created anew from its name. Doing this
  // before the ASSERT keeps an early return from leaving the altered style to later tests.
  QApplication::setStyle(QStyleFactory::create(previous));
  ASSERT_EQ(box->buttons().size(), 3);
  for (QAbstractButton* button : box->buttons())
    EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
}

TEST(QtMessageServiceTest, OwnerAndCaption) {
  ui::QtMessageService service(QStringLiteral("VantrelCE"));
  QWidget owner;
  auto box =
      service.BuildBox({"x", Icon::Error, Buttons::Ok, false, ui::OwnerHandle(&owner), "検索"});
  EXPECT_EQ(box->parentWidget(), &owner);
  EXPECT_EQ(box->windowTitle(), QStringLiteral("検索"));
  EXPECT_FALSE(box->windowFlags() & Qt::WindowStaysOnTopHint);
  // A handle that is no live widget is not followed.
  int notAWidget = 0;
  // The address of an int passed as owner must give a box without a parent, so a handle has to be
  // looked up among widgets before it is used as one.
  box = service.BuildBox({"x", Icon::Error, Buttons::Ok, true, &notAWidget, {}});
  EXPECT_EQ(box->parentWidget(), nullptr);
  EXPECT_EQ(ui::OwnerWidget(nullptr), nullptr);
}

// Answers the box that Show() opens, from the event loop it runs.
void AnswerNextBox(std::function<void(QMessageBox&)> answer) {
  // A zero timer fires once an event loop runs, here the one inside Show(), when the box is
  // already the active modal widget. It must therefore be queued before Show() is called.
  QTimer::singleShot(0, [answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    answer(*box);
  });
}

TEST(QtMessageServiceTest, ShowRunsTheBoxAndMapsTheAnswer) {
  ui::QtMessageService service(QStringLiteral("Vantrel"));
  struct Case {
    Buttons buttons;
    QMessageBox::StandardButton clicked;  // NoButton: Esc
    MessageAnswer answer;
  };
  const Case cases[] = {
      {Buttons::Ok, QMessageBox::Ok, MessageAnswer::Ok},
      {Buttons::Ok, QMessageBox::NoButton, MessageAnswer::Ok},
      {Buttons::OkCancel, QMessageBox::Cancel, MessageAnswer::Cancel},
      {Buttons::YesNo, QMessageBox::No, MessageAnswer::No},
      {Buttons::YesNo, QMessageBox::Yes, MessageAnswer::Yes},
      {Buttons::YesNoCancel, QMessageBox::NoButton, MessageAnswer::Cancel},
      {Buttons::YesNoCancel, QMessageBox::No, MessageAnswer::No},
  };
  for (const Case& c : cases) {
    AnswerNextBox([c](QMessageBox& box) {
      // Esc gives Ok on a box whose sole button is Ok, and Cancel where there is a Cancel button.
      if (c.clicked == QMessageBox::NoButton) {
        QTest::keyClick(&box, Qt::Key_Escape);
      } else {
        box.button(c.clicked)->click();
      }
    });
    EXPECT_EQ(service.Show({"質問", Icon::Question, c.buttons, true, nullptr, {}}), c.answer);
  }
}

TEST(QtMessageServiceTest, EscDoesNotCloseAYesNoBox) {
  ui::QtMessageService service(QStringLiteral("Vantrel"));
  AnswerNextBox([](QMessageBox& box) {
    QTest::keyClick(&box, Qt::Key_Escape);
    // close() is a second way out besides Esc, and it too must leave the box open. The click on No
    // is then what lets Show() return.
    box.close();
    EXPECT_TRUE(box.isVisible());
    box.button(QMessageBox::No)->click();
  });
  EXPECT_EQ(service.Show({"保存しますか?", Icon::Question, Buttons::YesNo, true, nullptr, {}}),
            MessageAnswer::No);
}

}  // namespace
}  // namespace vantrel::test
