// No device path leaves the device root.
#include "platform/link/DevicePath.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/link/DeviceLink.h"
#include "platform/link/DeviceRoot.h"
#include "platform/link/DirectoryLink.h"
#include "support/TempDir.h"

namespace vantrel::link {
namespace {

namespace fs = std::filesystem;
namespace err = store::error;

std::string Show(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  return out;
}

// Both slashes separate, while repeated separators and "." parts vanish, so "\\Windows\\.\a.txt"
// yields just Windows and a.txt. The reserved name is matched whole and only as the first part:
// ".devices" and "\a\.device" pass. Names come out as UTF-8, where the surrogate pair of U+1F600
// becomes four bytes.
TEST(DevicePathTest, AcceptedPathsBecomeNamesUnderTheRoot) {
  struct Case {
    std::u16string path;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {u"\\VantrelCE.exe", {"VantrelCE.exe"}},
      {u"\\Windows\\ﾃﾞｽｸﾄｯﾌﾟ\\Ormelda.lnk", {"Windows", "ﾃﾞｽｸﾄｯﾌﾟ", "Ormelda.lnk"}},
      {u"/Windows/a.txt", {"Windows", "a.txt"}},
      {u"\\\\Windows\\\\.\\a.txt", {"Windows", "a.txt"}},
      {u"\\.devices", {".devices"}},
      {u"\\a\\.device", {"a", ".device"}},
      {u"\\\U0001F600", {"\xF0\x9F\x98\x80"}},
  };
  for (const Case& c : cases) {
    PathProblem problem;
    const auto parsed = ParseDevicePath(c.path, problem);
    // Must be an ASSERT, since the next line dereferences the result.
    ASSERT_TRUE(parsed) << Show(c.path) << ": " << problem.message;
    EXPECT_EQ(parsed->components, c.names) << Show(c.path);
  }
}

TEST(DevicePathTest, TricksAreRefused) {
  struct Case {
    std::u16string path;
    std::uint32_t error;
  };
  // The length 11 keeps the embedded zero; without it the string would end there and become the
  // acceptable "\a.exe". A name may take 255 bytes of UTF-8, so 86 katakana of 3 bytes each (258)
  // are too many. The row with 130 separators has short names but 262 units in all, which shows
  // that the whole path is limited too, counted before separators collapse. In the last rows the
  // reserved folder is recognised in any letter case and after a "." part has been dropped.
  const std::vector<Case> cases = {
      {u"", err::kInvalidName},
      {u"VantrelCE.exe", err::kInvalidName},  // relative
      {u"\\", err::kInvalidName},
      {u"\\..", err::kInvalidName},
      {u"\\..\\outside.txt", err::kInvalidName},
      {u"\\Windows\\..\\..\\outside.txt", err::kInvalidName},
      {u"/../outside.txt", err::kInvalidName},
      {u"\\a\\...", err::kInvalidName},
      {u"\\a.", err::kInvalidName},
      {u"\\a ", err::kInvalidName},
      {u"C:\\outside.txt", err::kInvalidName},
      {u"\\C:\\outside.txt", err::kInvalidName},
      {u"\\\\?\\C:\\x", err::kInvalidName},
      {std::u16string(u"\\a.exe\0.txt", 11), err::kInvalidName},
      {u"\\a\nb", err::kInvalidName},
      {u"\\a\x01", err::kInvalidName},
      {u"\\a*", err::kInvalidName},
      {u"\\a\"b", err::kInvalidName},
      {u"\\a|b", err::kInvalidName},
      {u"\\a<b>", err::kInvalidName},
      {std::u16string(u"\\a") + char16_t(0xD800), err::kInvalidName},
      {std::u16string(u"\\") + char16_t(0xDC00) + u"a", err::kInvalidName},
      {u"\\" + std::u16string(256, u'a'), err::kFilenameTooLong},
      {u"\\" + std::u16string(86, u'ﾃ'), err::kFilenameTooLong},  // 258 bytes
      {u"\\a" + std::u16string(130, u'\\') + std::u16string(130, u'b'), err::kFilenameTooLong},
      {u"\\.device\\store.db", err::kAccessDenied},
      {u"\\.DEVICE\\system.txt", err::kAccessDenied},
      {u"\\.\\.device\\registry\\HKEY_LOCAL_MACHINE.reg", err::kAccessDenied},
      {u"/.device", err::kAccessDenied},
  };
  for (const Case& c : cases) {
    PathProblem problem;
    EXPECT_FALSE(ParseDevicePath(c.path, problem)) << Show(c.path);
    EXPECT_EQ(problem.code, c.error) << Show(c.path);
    EXPECT_FALSE(problem.message.empty());
  }
}

// Links and special files placed inside the root must not lead out of it.
class RootEscapeTest : public testing::Test {
 protected:
  // The link connects while the root is still clean; each test plants its links afterwards, so the
  // refusals have to come from the individual calls and not from Connect.
  void SetUp() override {
    root_ = dir_ / "device";
    outside_ = dir_ / "outside";
    ASSERT_TRUE(InitializeDeviceRoot(root_, kProcessorArm));
    fs::create_directory(outside_);
    dir_.Write("outside/secret.txt", "keep me");
    LinkOptions options;
    options.root = root_;
    options.connectTimeout = std::chrono::milliseconds(1000);
    link_ = MakeDirectoryLink(options);
    ASSERT_TRUE(link_->Connect());
  }

  // The entry count catches a file newly created outside, which comparing the secret's text alone
  // would miss.
  void ExpectOutsideUntouched() {
    EXPECT_EQ(vantrel::test::TempDir::Read(outside_ / "secret.txt"), "keep me");
    EXPECT_EQ(std::distance(fs::directory_iterator(outside_), {}), 1);
  }

  // Members are destroyed in reverse order, so link_ is gone before dir_.
  vantrel::test::TempDir dir_;
  fs::path root_, outside_;
  std::unique_ptr<DeviceLink> link_;
};

// Covers a link as a middle part of the path, a link as the last part, a second hard link and a
// FIFO. CreateFile, CreateShortcut and ShortcutTarget must all refuse each of them.
TEST_F(RootEscapeTest, LinksAndSpecialFilesAreNotFollowed) {
  fs::create_directory_symlink(outside_, root_ / "Out");
  fs::create_directory_symlink(outside_, root_ / "Windows" / "Desk");
  fs::create_directory_symlink(root_ / "Windows", root_ / "Inside");  // even one that stays in
  fs::create_symlink(outside_ / "secret.txt", root_ / "VantrelCE.exe");
  // Creating through this link would make new.txt outside the root, which the entry count in
  // ExpectOutsideUntouched would reveal.
  fs::create_symlink(outside_ / "new.txt", root_ / "dangling.exe");
  // A hard link is no symbolic link and looks like a plain file; only its link count of 2 gives it
  // away. Writing to it would change secret.txt itself.
  fs::create_hard_link(outside_ / "secret.txt", root_ / "hard.exe");
  // A plain blocking open of a FIFO waits for the other end, so the refusal must also come without
  // hanging.
  ASSERT_EQ(mkfifo((root_ / "fifo.exe").c_str(), 0644), 0);

  for (const std::u16string path :
       {u"\\Out\\secret.txt", u"\\Out\\new.txt", u"\\Windows\\Desk\\x.lnk", u"\\Inside\\x.txt",
        u"\\VantrelCE.exe", u"\\dangling.exe", u"\\hard.exe", u"\\fifo.exe"}) {
    EXPECT_EQ(link_->CreateFile(path), kInvalidFile) << Show(path);
    EXPECT_EQ(link_->LastError(), err::kAccessDenied) << Show(path);
    EXPECT_FALSE(link_->CreateShortcut(path, u"\\VantrelCE.exe")) << Show(path);
    EXPECT_FALSE(link_->ShortcutTarget(path)) << Show(path);
  }
  ExpectOutsideUntouched();
  // Would exist if "\Inside\x.txt" had been followed into Windows.
  EXPECT_FALSE(fs::exists(root_ / "Windows" / "x.txt"));
}

// The store's bytes are compared before and after, as a refused CreateFile must not have truncated
// the file first. GetSystemInfo then shows that the link still works after the refusals.
TEST_F(RootEscapeTest, ThePlatformFolderIsOutOfReach) {
  const std::string store = vantrel::test::TempDir::Read(DeviceStoreFile(root_));
  for (const std::u16string path : {u"\\.device\\store.db", u"\\.Device\\system.txt"}) {
    EXPECT_EQ(link_->CreateFile(path), kInvalidFile);
    EXPECT_EQ(link_->LastError(), err::kAccessDenied);
  }
  EXPECT_EQ(vantrel::test::TempDir::Read(DeviceStoreFile(root_)), store);
  SystemInfo info;
  EXPECT_TRUE(link_->GetSystemInfo(info));
}

TEST_F(RootEscapeTest, ReplacingTheRootPathAfterConnectingChangesNothing) {
  // The link keeps the folder it connected to, wherever its path points later.
  fs::rename(root_, dir_ / "moved");
  // The old root path now leads outside. A link that looked the path up again would put
  // VantrelCE.exe there, and the entry count would become 2.
  fs::create_directory_symlink(outside_, root_);
  const FileHandle f = link_->CreateFile(u"\\VantrelCE.exe");
  ASSERT_NE(f, kInvalidFile);
  link_->CloseFile(f);
  EXPECT_TRUE(fs::exists(dir_ / "moved" / "VantrelCE.exe"));
  ExpectOutsideUntouched();
}

}  // namespace
}  // namespace vantrel::link
