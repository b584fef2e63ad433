#pragma once

#include <memory>

namespace vantrel {

// A QGuiApplication on the offscreen platform for a program without windows
// that paints (the command line's sheets): fonts and painting work, and no
// display is needed; Qt's warnings are kept off the error stream meanwhile.
// Does nothing when an application already runs.
class OffscreenGui {
 public:
  OffscreenGui();
  ~OffscreenGui();
  OffscreenGui(const OffscreenGui&) = delete;
  OffscreenGui& operator=(const OffscreenGui&) = delete;

 private:
  struct Application;
  std::unique_ptr<Application> application_;
};

}  // namespace vantrel
