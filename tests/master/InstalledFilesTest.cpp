#include "master/setup/InstalledFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace vantrel {
namespace {

using test::TempDir;

// An installation under prefix/ (the program in bin/, the help page and the
// handheld builds where the install rules put them), a build tree's program
// folder and a start-up folder, each holding the files a case names.
class InstalledFiles : public testing::Test {
 protected:
  InstalledFiles() {
    for (const std::filesystem::path& folder : {bin_, data_, builds_, buildTree_, startup_})
      std::filesystem::create_directories(folder);
  }

  void Put(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    TempDir::WriteFile(file, "contents");
  }

  TempDir dir_;
  const std::filesystem::path bin_ = dir_ / "prefix/bin";
  const std::filesystem::path data_ = (bin_ / VANTREL_DATA_FROM_BIN).lexically_normal();
  const std::filesystem::path builds_ = (bin_ / VANTREL_BUILDS_FROM_BIN).lexically_normal();
  const std::filesystem::path buildTree_ = dir_ / "build/desktop";
  const std::filesystem::path startup_ = dir_ / "work";
};

TEST_F(InstalledFiles, HelpPageBesideTheProgramElseInstalled) {
  // Missing everywhere: the installed place, for the message.
  EXPECT_EQ(HelpFile(bin_), data_ / "Vantrel.html");
  Put(data_ / "Vantrel.html");
  EXPECT_EQ(HelpFile(bin_), data_ / "Vantrel.html");
  Put(buildTree_ / "Vantrel.html");
  EXPECT_EQ(HelpFile(buildTree_), buildTree_ / "Vantrel.html");
  Put(bin_ / "Vantrel.html");
  EXPECT_EQ(HelpFile(bin_), bin_ / "Vantrel.html");
}

TEST_F(InstalledFiles, HandheldBuildsFromTheFirstFolderHoldingOne) {
  struct Case {
    std::string name;
    std::vector<std::filesystem::path> files;  // relative to the test's folder
    std::filesystem::path programDirectory;
    std::filesystem::path expected;
  };
  const std::vector<Case> cases = {
      {"none anywhere: the start-up folder", {}, bin_, startup_},
      {"installed", {"prefix/lib/vantrel/VantrelArm.exe"}, bin_, builds_},
      {"installed MIPS build alone", {"prefix/lib/vantrel/VantrelMips.exe"}, bin_, builds_},
      {"start-up folder first",
       {"work/VantrelMips.exe", "prefix/lib/vantrel/VantrelArm.exe"},
       bin_,
       startup_},
      {"beside the program in a build tree",
       {"build/desktop/VantrelArm.exe"},
       buildTree_,
       buildTree_},
      {"a folder of a build's name is no build",
       {"work/VantrelArm.exe/x", "prefix/lib/vantrel/VantrelArm.exe"},
       bin_,
       builds_},
      {"program folder unknown", {"prefix/lib/vantrel/VantrelArm.exe"}, {}, startup_},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* folder : {"work", "prefix/lib/vantrel", "build/desktop"})
      std::filesystem::remove_all(dir_ / folder);
    for (const std::filesystem::path& file : c.files) Put(dir_.Path() / file);
    std::filesystem::create_directories(startup_);
    EXPECT_EQ(HandheldBuildFolder(startup_, c.programDirectory), c.expected);
  }
}

TEST_F(InstalledFiles, RunningProgramIsThisTest) {
  const std::filesystem::path folder = RunningProgramDirectory();
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "master_tests")) << folder;
}

// The device root the setup offers: the variable's, else one in the data folder.
TEST(DefaultDeviceRoot, FromTheEnvironmentElseInTheDataFolder) {
  const char* const before = std::getenv("VANTREL_DEVICE_ROOT");
  const std::string saved = before ? before : "";
  setenv("VANTREL_DEVICE_ROOT", "/srv/handheld", 1);
  EXPECT_EQ(DefaultDeviceRoot("/home/u/.local/share/Vantrel"), "/srv/handheld");
  setenv("VANTREL_DEVICE_ROOT", "", 1);
  EXPECT_EQ(DefaultDeviceRoot("/home/u/.local/share/Vantrel"),
            "/home/u/.local/share/Vantrel/device");
  if (before)
    setenv("VANTREL_DEVICE_ROOT", saved.c_str(), 1);
  else
    unsetenv("VANTREL_DEVICE_ROOT");
}

TEST_F(InstalledFiles, GradeFileOfTheStartUpFolderElseTheDataFoldersCopyOfTheSample) {
  const std::filesystem::path sample = SampleGradeFile(bin_), data = dir_ / "home/Vantrel";
  EXPECT_EQ(sample, data_ / "samples/jis_koushu.dat");

  // No sample installed: the data folder's name, and why nothing is there.
  GradeFileChoice choice = ChooseGradeFile(startup_, data, sample);
  EXPECT_EQ(choice.file, data / "jis_koushu.dat");
  EXPECT_FALSE(choice.created);
  EXPECT_NE(choice.problem.find(sample.string()), std::string::npos) << choice.problem;

  Put(sample);
  choice = ChooseGradeFile(startup_, data, sample);
  EXPECT_TRUE(choice.created) << choice.problem;
  EXPECT_EQ(TempDir::Read(data / "jis_koushu.dat"), "contents");
  TempDir::WriteFile(data / "jis_koushu.dat", "grown");
  choice = ChooseGradeFile(startup_, data, sample);
  EXPECT_FALSE(choice.created);  // made once, then kept as it grows
  EXPECT_EQ(TempDir::Read(data / "jis_koushu.dat"), "grown");

  Put(startup_ / "jis_koushu.dat");
  choice = ChooseGradeFile(startup_, data, sample);
  EXPECT_EQ(choice.file, "jis_koushu.dat");  // by its bare name, in the current folder
  EXPECT_FALSE(choice.created);
}

TEST_F(InstalledFiles, EarlierDataFolderIsMovedWithoutLosingAnything) {
  const std::filesystem::path home = dir_ / "home", earlier = home / "Ormelda";
  Put(earlier / "device/VantrelCE.exe");
  EXPECT_EQ(UserDataFolder(home), home / "Vantrel");
  EXPECT_TRUE(std::filesystem::exists(home / "Vantrel/device/VantrelCE.exe"));
  EXPECT_FALSE(std::filesystem::exists(earlier));

  // Both folders: what only the earlier holds moves over, the rest stays.
  Put(earlier / "device/old.txt");
  Put(earlier / "jis_koushu.dat");
  EXPECT_EQ(UserDataFolder(home), home / "Vantrel");
  EXPECT_TRUE(std::filesystem::exists(home / "Vantrel/jis_koushu.dat"));
  EXPECT_TRUE(std::filesystem::exists(earlier / "device/old.txt"));
  EXPECT_FALSE(std::filesystem::exists(earlier / "jis_koushu.dat"));

  EXPECT_EQ(UserDataFolder(dir_ / "nowhere"), dir_ / "nowhere/Vantrel");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "nowhere"));  // made when first needed
}

}  // namespace
}  // namespace vantrel
