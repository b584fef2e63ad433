// The command lines of both Qt programs, answered without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "base/Version.h"
#include "support/RunProgram.h"

namespace vantrel::handheld {
namespace {

// Removes every way to reach a display for the scope of one test.
class NoDisplay {
 public:
  // Every name gets an entry in saved_, with nullopt for one that was not set, so saved_[i]
  // belongs to kNames[i] when the destructor walks both by index.
  NoDisplay() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // The value is copied into a string before unsetenv, because the pointer from getenv need
      // not stay valid once the variable is removed.
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  ~NoDisplay() {
    // A variable that was absent stays absent, while one that was set to an empty string comes
    // back as empty: the optional keeps the two apart.
    for (std::size_t i = 0; i < saved_.size(); ++i)
      if (saved_[i]) setenv(kNames[i], saved_[i]->c_str(), 1);
  }

 private:
  static constexpr const char* kNames[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
  std::vector<std::optional<std::string>> saved_;
};

TEST(ProgramCommandLine, HelpVersionAndRefusalsNeedNoDisplay) {
  const std::string desktop = std::string(VANTREL_DESKTOP_DIR) + "/Vantrel";
  const std::string handheld = VANTREL_CE_PATH;
  struct Case {
    std::string program, name;
    std::vector<std::string> args;
    int status;
    std::string out;  // a part of the standard output
    std::string err;  // a part of the standard error
  } cases[] = {
      {desktop, "Vantrel", {"--help"}, 0, "Usage: Vantrel [options] [MASTER.csv]", ""},
      {desktop, "Vantrel", {"-h"}, 0, "--version", ""},
      {desktop, "Vantrel", {"--version"}, 0, "Vantrel " VANTREL_VERSION "\n", ""},
      {desktop, "Vantrel", {"--bogus"}, 2, "", "Vantrel: Unknown option 'bogus'."},
      {desktop, "Vantrel", {"a.csv", "b.csv"}, 2, "", "one material master at most"},
      {handheld, "VantrelCE", {"--help"}, 0, "--device-root <DIR>", ""},
      {handheld, "VantrelCE", {"--version"}, 0, "VantrelCE " VANTREL_VERSION "\n", ""},
      {handheld, "VantrelCE", {"--bogus"}, 2, "", "VantrelCE: Unknown option 'bogus'."},
      {handheld, "VantrelCE", {"--screen"}, 2, "", "Missing value after '--screen'."},
      {handheld, "VantrelCE", {"--screen", "1x1", "--device-root", "/"}, 2, "", "--screen: 1x1"},
  };
  // Lives to the end of the test, so the variables stay unset for every run in the loop and are
  // restored when the scope is left.
  const NoDisplay noDisplay;
  for (const Case& c : cases) {
    std::string what = c.name;
    for (const std::string& arg : c.args) what += " " + arg;
    const test::ProgramRun run = test::RunProgram(c.program, c.args);
    EXPECT_EQ(run.status, c.status) << what << ": " << run.err;
    // An empty expected part is found at position 0 of any output, so the cases that leave out or
    // err empty check nothing about that stream here.
    EXPECT_NE(run.out.find(c.out), std::string::npos) << what << ": " << run.out;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << what << ": " << run.err;
    // The empty err of a successful case would match anything above, so silence on the standard
    // error is checked by equality.
    if (c.status == 0) {
      EXPECT_EQ(run.err, "") << what;
    }
  }
}

}  // namespace
}  // namespace vantrel::handheld
