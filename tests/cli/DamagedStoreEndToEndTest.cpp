// A device whose store.db is damaged: the setup fails with the reason and
// leaves the file alone, "device init" says so, and "setup --rebuild-store"
// sets the file aside and makes the store anew. The two stores are one and a
// few bytes off real ones: an index whose table name differs in case (which
// an upgrade of the layout would leave behind without its table) and a page
// cell pointing outside its page.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "support/RunCli.h"

namespace vantrel::cli::test {
namespace {

namespace fs = std::filesystem;

class DamagedStoreCli : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunCli({"device", "init", root_}).status, 0);
    fs::copy_file(DataFile(std::string("damaged-store/") + GetParam()), Store(),
                  fs::copy_options::overwrite_existing);
    fs::remove(Store() + "-wal");
    fs::remove(Store() + "-shm");
    damaged_ = TempDir::Read(Store());
  }

  std::string Store() const { return root_ + "/.device/store.db"; }
  CliRun RunSetup(std::vector<std::string> extra = {}) const {
    std::vector<std::string> args{"setup", "--master", DataFile("device-master.csv"),
                                  "--device-root", root_};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunCli(args);
  }
  std::vector<fs::path> SetAside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(root_ + "/.device")) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("store.db.corrupt-", 0) == 0 && !name.ends_with("-wal"))
        found.push_back(entry.path());
    }
    return found;
  }

  const TempDir temp_;
  const std::string root_ = (temp_.Path() / "device").string();
  std::string damaged_;
};

TEST_P(DamagedStoreCli, TheSetupFailsAndLeavesTheStoreAsItWas) {
  const CliRun run = RunSetup();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "RAPI接続初期化中．．．成功.\n"
            "コンボボックス用鋼種データベース削除中．．．失敗.\n"
            "デバイス接続解除中.\nセットアップ失敗.\n");
  EXPECT_NE(run.err.find("the store is damaged: "), std::string::npos) << run.err;
  EXPECT_EQ(TempDir::Read(Store()), damaged_);
  EXPECT_EQ(RunSetup().status, 1);  // and again: nothing was half repaired
}

TEST_P(DamagedStoreCli, DeviceInitSaysTheStoreIsDamaged) {
  const CliRun run = RunCli({"device", "init", root_});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("the store is damaged: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--rebuild-store"), std::string::npos) << run.err;
  EXPECT_EQ(TempDir::Read(Store()), damaged_);
}

TEST_P(DamagedStoreCli, RebuildingSetsTheStoreAsideAndMakesItAnew) {
  const CliRun run = RunSetup({"--rebuild-store"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<fs::path> aside = SetAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(TempDir::Read(aside[0].string()), damaged_);
  // The new store serves the handheld and the next setup.
  const CliRun allocate = RunCli({"allocate", "--device-root", root_, "--grade", "SS400",
                                  "--thickness", "20", "--width", "100", "--length", "200"});
  EXPECT_EQ(allocate.status, 0) << allocate.err;
  EXPECT_EQ(RunSetup().status, 0);
  EXPECT_EQ(RunCli({"device", "init", root_}).status, 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, DamagedStoreCli,
                         ::testing::Values("index-of-a-renamed-table.db", "bad-cell-pointer.db"),
                         [](const auto& info) {
                           std::string name;
                           for (const char c : std::string(info.param))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
}  // namespace vantrel::cli::test
