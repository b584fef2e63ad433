#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>

namespace vantrel::test {

// How long a test waits for a modal dialog: a guard against a hang, never a
// measure of speed.
inline constexpr std::chrono::milliseconds kModalDeadline = std::chrono::seconds(10);

// Where a program runs its modal dialogs: the one up now, or nullptr.
using ModalFinder = std::function<QWidget*()>;

// The application's modal window, where the desktop's dialogs run.
inline QWidget* ApplicationModal() { return QApplication::activeModalWidget(); }

// Runs `act` on the modal dialog that the next call opens, as soon as it is
// up; `act` must end the dialog. When no such dialog comes up within the
// deadline the test fails, and whatever modal window is up instead is closed,
// so the test ends rather than waits.
template <class Dialog>
void WhenModal(std::function<void(Dialog&)> act,
               std::chrono::milliseconds deadline = kModalDeadline,
               ModalFinder findModal = ApplicationModal) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QElapsedTimer clock;
  clock.start();
  QObject::connect(timer, &QTimer::timeout, [timer, act, clock, deadline, findModal] {
    auto* dialog = qobject_cast<Dialog*>(findModal());
    const bool up = dialog != nullptr && dialog->isVisible();
    if (!up && !clock.hasExpired(deadline.count())) return;
    timer->stop();
    timer->deleteLater();
    if (up) {
      act(*dialog);
      return;
    }
    ADD_FAILURE() << "no " << Dialog::staticMetaObject.className() << " came up within "
                  << deadline.count() << " ms";
    if (QWidget* other = findModal()) other->close();
  });
  timer->start();
}

}  // namespace vantrel::test
