/*
 * Brings windows back into view: KeptOnScreen picks a screen by the area it shares with the
 * window, and KeptInside does the moving.
 */
#include "framework/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace vantrel::ui {

QRect KeptInside(QRect window, const QRect& area) {
  window.moveRight(std::min(window.right(), area.right()));
  window.moveBottom(std::min(window.bottom(), area.bottom()));
  // Left and top come last so that they win when both edges cannot fit: 50..349 in an area 0..199
  // first goes to -100..199, then to 0..299.
  window.moveLeft(std::max(window.left(), area.left()));
  window.moveTop(std::max(window.top(), area.top()));
  return window;
}

QRect KeptOnScreen(const QRect& window) {
  const QScreen* best = QGuiApplication::primaryScreen();
  if (best == nullptr) return window;
  qint64 bestArea = 0;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect common = screen->availableGeometry().intersected(window);
    const qint64 area = qint64{common.width()} * common.height();
    // On a tie the screen listed first stays chosen.
    if (area > bestArea) {
      bestArea = area;
      best = screen;
    }
  }
  return KeptInside(window, best->availableGeometry());
}

}  // namespace vantrel::ui
