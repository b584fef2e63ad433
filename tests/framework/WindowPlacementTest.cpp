#include "framework/WindowPlacement.h"

#include <gtest/gtest.h>

namespace vantrel::ui {
namespace {

TEST(WindowPlacement, AWindowIsMovedAsLittleAsNeededIntoTheArea) {
  const QRect area(0, 0, 640, 214);
  struct Case {
    QRect window;
    QRect expected;
  };
  const Case cases[] = {
      {{10, 10, 100, 50}, {10, 10, 100, 50}},      // inside: where it is
      {{600, 200, 100, 50}, {540, 164, 100, 50}},  // past the right and bottom
      {{-30, -5, 100, 50}, {0, 0, 100, 50}},       // past the left and top
      {{125, 0, 515, 214}, {125, 0, 515, 214}},    // touching the edges
      {{-195, 0, 515, 221}, {0, 0, 515, 221}},     // taller than the area: top kept
      {{400, 0, 800, 100}, {0, 0, 800, 100}},      // wider than the area: left kept
  };
  for (const Case& c : cases) EXPECT_EQ(KeptInside(c.window, area), c.expected) << c.window.x();
}

}  // namespace
}  // namespace vantrel::ui
