#pragma once

#include <memory>

class QGuiApplication;

namespace vantrel {

// A QGuiApplication on the offscreen platform for a program without windows
// that paints (the command line's sheets): fonts and painting work, and no
// display is needed. Does nothing when an application already runs.
class OffscreenGui {
 public:
  OffscreenGui();
  ~OffscreenGui();
  OffscreenGui(const OffscreenGui&) = delete;
  OffscreenGui& operator=(const OffscreenGui&) = delete;

 private:
  int argc_ = 3;
  char* argv_[4];
  std::unique_ptr<QGuiApplication> application_;
};

}  // namespace vantrel
