/*
 * Runs a folder-backed DeviceLink against real folders in a temporary directory. A root is
 * initialized, a link connects to it, files, shortcuts, registry and store are used through the
 * link, and the result is then checked on disk or by a second, independent reader. The fixture
 * lays down one ARM root before each of its tests, so a test only has to connect, or change the
 * root first. A failed call shows in its own return value, while LastError and LastErrorMessage
 * give the reason. A device takes one link at a time, so a test that connects a second link has to
 * disconnect the first.
 */
#include "platform/link/DeviceLink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/link/DeviceRoot.h"
#include "platform/link/DirectoryLink.h"
#include "platform/link/SystemInfoFile.h"
#include "platform/registry/FileRegistry.h"
#include "support/TempDir.h"

namespace vantrel::link {
namespace {

namespace fs = std::filesystem;
namespace err = store::error;
using namespace std::chrono_literals;

// The same desktop folder as a host path and, below, as a device path; the two must stay in step,
// because the shortcut test creates through one and reads through the other. The u8 literal is
// decoded as UTF-8 whatever the host's narrow encoding is.
const fs::path kDesktopFolder = fs::path("Windows") / fs::path(u8"ﾃﾞｽｸﾄｯﾌﾟ");
constexpr std::u16string_view kShortcut = u"\\Windows\\ﾃﾞｽｸﾄｯﾌﾟ\\Ormelda.lnk";

class DeviceLinkTest : public testing::Test {
 protected:
  // A failed ASSERT here makes googletest skip the test body, so no test runs against a half-made
  // root.
  void SetUp() override {
    root_ = dir_ / "device";
    std::string error;
    ASSERT_TRUE(InitializeDeviceRoot(root_, kProcessorArm, &error)) << error;
  }

  // Builds a link without connecting it. The timeout is a ceiling on Connect's wait, so tests that
  // expect the wait to run out pass 30 or 50 ms, and the 5 ms poll keeps the waits that succeed
  // short.
  std::unique_ptr<DeviceLink> Link(fs::path root, std::chrono::milliseconds timeout = 2000ms) {
    LinkOptions options;
    options.root = std::move(root);
    options.connectTimeout = timeout;
    options.pollInterval = 5ms;
    return MakeDirectoryLink(options);
  }

  // ASSERT needs a function returning void, so a failed Connect is only recorded here and the
  // caller still gets the link, unconnected.
  std::unique_ptr<DeviceLink> Connected() {
    auto link = Link(root_);
    EXPECT_TRUE(link->Connect()) << link->LastErrorMessage();
    return link;
  }

  // Links are locals of the test bodies, so they are destroyed before this directory is.
  vantrel::test::TempDir dir_;
  fs::path root_;
};

TEST_F(DeviceLinkTest, ConnectGivesUpWhenNoRootAppears) {
  dir_.Write("a-file", "x");
  // A missing folder, a plain file and an empty path. The exact code is left open here; only a
  // non-zero one with a message is required.
  for (const fs::path& root : {dir_ / "absent", dir_ / "a-file", fs::path()}) {
    auto link = Link(root, 30ms);
    EXPECT_FALSE(link->Connect()) << root;
    EXPECT_FALSE(link->IsConnected());
    EXPECT_NE(link->LastError(), 0u);
    EXPECT_FALSE(link->LastErrorMessage().empty());
  }
  // For a folder that is simply missing, the code is pinned: the wait ran out.
  auto link = Link(dir_ / "absent", 30ms);
  link->Connect();
  EXPECT_EQ(link->LastError(), err::kTimeout);
}

TEST_F(DeviceLinkTest, ConnectWaitsForTheRootToAppearWhole) {
  // The folder comes first, its platform folder next, the system information
  // last: only then is the device there.
  const fs::path later = dir_ / "later";
  // The 30 seconds are headroom for a slow machine. Connect returns once the root is complete,
  // which the thread below brings about after roughly 120 ms.
  auto link = Link(later, 30000ms);
  std::atomic<bool> whole{false};
  std::thread plug([&] {
    fs::create_directory(later);
    std::this_thread::sleep_for(60ms);
    fs::create_directory(later / ".device");
    std::this_thread::sleep_for(60ms);
    // Set before the file is written, not after: a link that has seen the file must then also find
    // the flag true. The other way round, Connect could return between the two steps and the check
    // would fail at random.
    whole = true;
    dir_.Write("later/.device/system.txt", FormatSystemInfo(kProcessorMips));
  });
  // EXPECT and not ASSERT, because leaving the test before join() would destroy a running thread
  // object and terminate the program.
  EXPECT_TRUE(link->Connect()) << link->LastErrorMessage();
  EXPECT_TRUE(whole);
  plug.join();
  EXPECT_TRUE(link->IsConnected());
  SystemInfo info;
  EXPECT_TRUE(link->GetSystemInfo(info)) << link->LastErrorMessage();
  // MIPS differs from the fixture's ARM, so the value must come from this root.
  EXPECT_EQ(info.processorArchitecture, kProcessorMips);
  link->Disconnect();
  // A second Disconnect must do no harm.
  link->Disconnect();
  EXPECT_FALSE(link->IsConnected());

  // A folder that never becomes whole is no device, and the message says so.
  fs::create_directory(dir_ / "empty");
  // The folder exists but stays empty, so the code is the same timeout as for a missing folder;
  // only the message tells the two apart.
  auto never = Link(dir_ / "empty", 30ms);
  EXPECT_FALSE(never->Connect());
  EXPECT_EQ(never->LastError(), err::kTimeout);
  EXPECT_NE(never->LastErrorMessage().find("has no system information"), std::string::npos)
      << never->LastErrorMessage();
}

TEST_F(DeviceLinkTest, ANewRootAppearsWhole) {
  // Whenever the root's name is there, so is its system information.
  const fs::path root = dir_ / "fresh";
  // Ends the watcher's loop even if the root is never made. sawPart needs no atomic, since only
  // the watcher writes it and it is read after join().
  std::atomic<bool> done{false};
  bool sawPart = false;
  std::thread watch([&] {
    while (!done) {
      std::error_code ec;
      if (fs::exists(root, ec)) {
        // The watcher judges the root once, at the first moment its name is visible, and then
        // stops. A root filled in step by step under its final name could be caught here without
        // its system file.
        sawPart = !fs::exists(DeviceSystemFile(root), ec);
        return;
      }
    }
  });
  std::string error;
  EXPECT_TRUE(InitializeDeviceRoot(root, kProcessorArm, &error)) << error;
  done = true;
  watch.join();
  EXPECT_FALSE(sawPart);
  EXPECT_TRUE(fs::is_directory(root / kDesktopFolder));
  EXPECT_TRUE(fs::exists(DeviceStoreFile(root)));
  // Nothing is left beside it.
  EXPECT_EQ(vantrel::test::TempDir::FileNames(dir_.Path()),
            (std::vector<std::string>{"device", "fresh"}));
  // A trailing separator names the same folder.
  EXPECT_TRUE(InitializeDeviceRoot(dir_ / "slash" / "", kProcessorArm, &error)) << error;
  // Appending an empty component gives a path that ends in a separator and has an empty filename,
  // so a name derived from the last component would be wrong. The root must still land in "slash".
  EXPECT_TRUE(fs::exists(DeviceSystemFile(dir_ / "slash")));
}

// Every file the platform keeps for a device is reached from the root's
// folder without following a link: a link is refused, naming it, and what it
// points at stays as it was.
TEST_F(DeviceLinkTest, LinksAmongThePlatformFilesAreRefused) {
  struct Case {
    const char* name;  // under the root
    bool folder;       // the link points at a folder (else a file)
  };
  const Case cases[] = {
      {".device", true},           {".device/system.txt", false},
      {".device/store.db", false}, {".device/store.db-wal", false},
      {".device/registry", true},  {".device/registry/HKEY_LOCAL_MACHINE.reg", false},
  };
  // Each case gets its own directory and root, so a link planted for one case cannot cause the
  // refusal seen in the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vantrel::test::TempDir dir;
    const fs::path root = dir / "device";
    std::string error;
    ASSERT_TRUE(InitializeDeviceRoot(root, kProcessorArm, &error)) << error;
    // Connected while the root is still whole, so the refusals further down come from checks made
    // at each use and not from Connect.
    auto early = Link(root);
    ASSERT_TRUE(early->Connect()) << early->LastErrorMessage();
    // The outside target holds what the device had, so following the link
    // would work and show nothing odd.
    const fs::path outside = dir / "outside";
    // What the device already has is moved out and linked back; a name the new root does not have
    // yet gets an empty file as its target.
    if (fs::exists(root / c.name))
      fs::rename(root / c.name, outside);
    else
      dir.Write("outside", "");
    fs::create_symlink(outside, root / c.name);
    // For a folder, its own contents are watched. For a file, the directory around it is watched,
    // where a newly created neighbour would show.
    const fs::path watched = c.folder ? outside : dir.Path();
    const auto before = vantrel::test::TempDir::FileNames(watched);
    const std::string named = std::string("\"") + c.name + "\" is a symbolic link";

    // A link met after connecting: every use of the platform's files fails.
    SystemInfo info;
    // Each use must fail for each case, even when it does not need the linked file itself: with
    // only store.db-wal linked, GetSystemInfo is refused too.
    const std::vector<std::function<bool()>> uses = {
        [&] { return early->GetSystemInfo(info); },
        [&] { return early->Store() != nullptr; },
        [&] { return early->Registry() != nullptr; },
    };
    for (std::size_t i = 0; i < uses.size(); ++i) {
      EXPECT_FALSE(uses[i]()) << i;
      EXPECT_EQ(early->LastError(), err::kAccessDenied) << i;
      EXPECT_NE(early->LastErrorMessage().find(named), std::string::npos)
          << early->LastErrorMessage();
    }
    // The device has to be released first, or the next Connect could fail because it is busy and
    // not because of the link.
    early->Disconnect();
    // Met when connecting: refused at once.
    auto link = Link(root);
    EXPECT_FALSE(link->Connect());
    EXPECT_EQ(link->LastError(), err::kAccessDenied);
    EXPECT_NE(link->LastErrorMessage().find(named), std::string::npos);
    // Initializing the root again refuses it too.
    EXPECT_FALSE(InitializeDeviceRoot(root, kProcessorMips, &error));
    EXPECT_NE(error.find(named), std::string::npos) << error;
    EXPECT_EQ(vantrel::test::TempDir::FileNames(watched), before);
  }
}

TEST_F(DeviceLinkTest, ASecondNameForTheStoreIsRefused) {
  // A hard link could be a file outside the root under a name inside it.
  fs::create_hard_link(DeviceStoreFile(root_), dir_ / "outside.db");
  auto link = Link(root_);
  // The refusal comes from Connect already, before anything asks for the store.
  EXPECT_FALSE(link->Connect());
  EXPECT_EQ(link->LastError(), err::kAccessDenied);
  EXPECT_NE(link->LastErrorMessage().find("second name"), std::string::npos);
}

TEST_F(DeviceLinkTest, InitializingARootWhoseWindowsIsALinkCreatesNothingOutside) {
  const fs::path root = dir_ / "linked";
  fs::create_directories(dir_ / "elsewhere");
  fs::create_directories(root);
  // Initialization creates the desktop folder below Windows, so following this link would leave a
  // folder in "elsewhere".
  fs::create_directory_symlink(dir_ / "elsewhere", root / "Windows");
  std::string error;
  EXPECT_FALSE(InitializeDeviceRoot(root, kProcessorArm, &error));
  EXPECT_NE(error.find("\"Windows\": it is a symbolic link"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_empty(dir_ / "elsewhere"));
  // The root itself may be reached through a link.
  fs::create_directory_symlink(root_, dir_ / "alias");
  // Only the names below the root must be free of links; the path leading to the root may contain
  // one.
  EXPECT_TRUE(InitializeDeviceRoot(dir_ / "alias", kProcessorMips, &error)) << error;
  auto link = Link(dir_ / "alias");
  ASSERT_TRUE(link->Connect()) << link->LastErrorMessage();
  EXPECT_NE(link->Store(), nullptr) << link->LastErrorMessage();
}

// One link at a time per device: a second one waits for the first to
// disconnect, and says the device is busy when its wait ends first.
TEST_F(DeviceLinkTest, OneLinkAtATimePerDevice) {
  auto first = Connected();
  // The first link stays connected for all of these 50 ms, so the wait has to end as busy and not
  // as a plain timeout.
  auto second = Link(root_, 50ms);
  EXPECT_FALSE(second->Connect());
  EXPECT_FALSE(second->IsConnected());
  EXPECT_EQ(second->LastError(), err::kSharingViolation);
  EXPECT_NE(second->LastErrorMessage().find("busy"), std::string::npos);

  auto waiting = Link(root_, 5000ms);
  // The thread touches only the first link while this one uses only the waiting link, so no link
  // object is shared between threads.
  std::thread release([&] {
    std::this_thread::sleep_for(100ms);
    first->Disconnect();
  });
  EXPECT_TRUE(waiting->Connect()) << waiting->LastErrorMessage();
  release.join();
  waiting->Disconnect();
  // The same object that failed above connects now, so a failed Connect leaves a link usable for
  // another try. The waiting link had to let go first.
  EXPECT_TRUE(second->Connect()) << second->LastErrorMessage();
}

TEST_F(DeviceLinkTest, EveryCallNeedsAConnection) {
  auto link = Link(root_);
  SystemInfo info;
  std::uint32_t written = 0;
  const std::uint8_t byte = 1;
  // Each lambda turns its method's own failure value into false, so one loop can check them all.
  // Handle 1 was never given out, yet the expected code is the missing connection: that check
  // comes before the one on the handle.
  const std::vector<std::function<bool()>> calls = {
      [&] { return link->GetSystemInfo(info); },
      [&] { return link->CreateFile(u"\\VantrelCE.exe") != kInvalidFile; },
      [&] {
        return link->WriteFile(1, {&byte, 1}, &written);
      },
      [&] { return link->CloseFile(1); },
      [&] { return link->CreateShortcut(kShortcut, u"\\VantrelCE.exe"); },
      [&] { return link->ShortcutTarget(kShortcut).has_value(); },
      [&] { return link->Registry() != nullptr; },
      [&] { return link->Store() != nullptr; },
  };
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_FALSE(calls[i]()) << i;
    EXPECT_EQ(link->LastError(), err::kDeviceNotConnected) << i;
  }
  EXPECT_FALSE(fs::exists(root_ / "VantrelCE.exe"));
}

TEST(SystemInfoFileTest, ParsesTheArchitectureLine) {
  struct Case {
    std::string text;
    std::optional<std::uint16_t> code;
  };
  // The value must fit 16 bits: 65535 passes, 65536 is one too many, and the twenty nines overflow
  // even 64 bits. Range goes by value and not by digit count, so twenty digits that amount to 1
  // are accepted. A repeated key is refused even when both lines agree.
  const std::vector<Case> cases = {
      {"ProcessorArchitecture=5\n", 5},
      {"# comment\n\n  ProcessorArchitecture = 1  \r\nOsVersion=3.0\n", 1},
      {"ProcessorArchitecture=65535", 65535},
      {"ProcessorArchitecture=0", 0},
      {"", std::nullopt},
      {"OsVersion=3\n", std::nullopt},
      {"ProcessorArchitecture=65536\n", std::nullopt},
      {"ProcessorArchitecture=-1\n", std::nullopt},
      {"ProcessorArchitecture=ARM\n", std::nullopt},
      {"ProcessorArchitecture=\n", std::nullopt},
      {"ProcessorArchitecture=5\nProcessorArchitecture=1\n", std::nullopt},
      {"ProcessorArchitecture 5\n", std::nullopt},
      {"ProcessorArchitecture=99999999999999999999\n", std::nullopt},
      // Harmless forms editors and people write: a byte-order mark, another
      // letter case, leading zeros.
      {"\xEF\xBB\xBFProcessorArchitecture=5\n", 5},
      {"processorarchitecture=1\n", 1},
      {"PROCESSORARCHITECTURE = 000005\n", 5},
      {"ProcessorArchitecture=00000000000000000001\n", 1},
      {"ProcessorArchitecture=000\n", 0},
      {"ProcessorArchitecture=+1\n", std::nullopt},
      {"ProcessorArchitecture=5\nprocessorArchitecture=5\n", std::nullopt},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ParseSystemInfo(c.text, error), c.code) << c.text;
    // The error text is empty exactly when a value came back, so callers may test either.
    EXPECT_EQ(error.empty(), c.code.has_value()) << c.text;
  }
  // What FormatSystemInfo writes must parse back to the same code, up to both ends of the range.
  for (std::uint16_t code : {0, 1, 4, 5, 65535}) {
    std::string error;
    EXPECT_EQ(ParseSystemInfo(FormatSystemInfo(code), error), code);
  }
}

TEST(SystemInfoFileTest, ProblemsNameTheirLine) {
  std::string error;
  EXPECT_FALSE(
      ParseSystemInfo("# device\nProcessorArchitecture=5\n\nPROCESSORARCHITECTURE=1\n", error));
  EXPECT_EQ(error, "line 4: ProcessorArchitecture is given again (line 2 gave it first)");
  EXPECT_FALSE(ParseSystemInfo("\nProcessorArchitecture=+1\n", error));
  // The string still held the previous message, so the parser has to replace it and not append to
  // it.
  EXPECT_EQ(error, "line 2: ProcessorArchitecture is not a number from 0 to 65535");
}

TEST_F(DeviceLinkTest, SystemInformationComesFromTheSystemFile) {
  auto link = Connected();
  SystemInfo info;
  ASSERT_TRUE(link->GetSystemInfo(info));
  EXPECT_EQ(info.processorArchitecture, kProcessorArm);

  // The file is changed behind an open link and the next call must see it, so the architecture may
  // not be cached at connect time.
  dir_.Write("device/.device/system.txt", "ProcessorArchitecture=4\n");
  ASSERT_TRUE(link->GetSystemInfo(info));
  EXPECT_EQ(info.processorArchitecture, 4);

  dir_.Write("device/.device/system.txt", "garbage");
  EXPECT_FALSE(link->GetSystemInfo(info));
  // info still held 4 from the call before. A failure has to reset it, or a caller that ignores
  // the result would go on with an outdated architecture.
  EXPECT_EQ(info.processorArchitecture, kProcessorUnknown);
  EXPECT_EQ(link->LastError(), err::kFileCorrupt);
  EXPECT_NE(link->LastErrorMessage().find("system.txt"), std::string::npos);

  fs::remove(DeviceSystemFile(root_));
  EXPECT_FALSE(link->GetSystemInfo(info));
  EXPECT_EQ(link->LastError(), err::kFileNotFound);
}

TEST_F(DeviceLinkTest, DeviceFilesAreCreatedWrittenAndClosed) {
  auto link = Connected();
  std::vector<std::uint8_t> program(3000);
  // Multiplying by 7 and keeping the low byte runs through all 256 values, line ends and zero
  // included, so a text-mode write would damage the contents visibly.
  for (std::size_t i = 0; i < program.size(); ++i) program[i] = static_cast<std::uint8_t>(i * 7);
  // With 10000 old bytes and 3000 new ones, a create that did not truncate would leave 7000 of the
  // old ones at the end.
  dir_.Write("device/VantrelCE.exe", std::string(10000, 'o'));  // an older, longer program

  const FileHandle f = link->CreateFile(u"\\VantrelCE.exe");
  ASSERT_NE(f, kInvalidFile) << link->LastErrorMessage();
  // No second handle on an open file.
  EXPECT_EQ(link->CreateFile(u"\\VantrelCE.exe"), kInvalidFile);
  EXPECT_EQ(link->LastError(), err::kSharingViolation);
  // Three writes of 1024, 1024 and 952 bytes, which also shows that the handle keeps its position
  // between calls.
  for (std::size_t at = 0; at < program.size(); at += 1024) {
    const std::size_t n = std::min<std::size_t>(1024, program.size() - at);
    std::uint32_t written = 0;
    ASSERT_TRUE(link->WriteFile(f, {program.data() + at, n}, &written));
    EXPECT_EQ(written, n);
  }
  EXPECT_TRUE(link->CloseFile(f));
  EXPECT_EQ(vantrel::test::TempDir::Read(root_ / "VantrelCE.exe"),
            std::string(program.begin(), program.end()));

  // A closed handle is gone.
  std::uint32_t written = 7;
  EXPECT_FALSE(link->WriteFile(f, program, &written));
  // It was preset to 7, so a zero proves that the failing call sets the count.
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(link->LastError(), err::kInvalidHandle);
  EXPECT_FALSE(link->CloseFile(f));

  // A program of the device can run from there; other files cannot.
  using fs::perms;
  EXPECT_NE(fs::status(root_ / "VantrelCE.exe").permissions() & perms::owner_exec, perms::none);

  // Creating again empties the file; a file in a subfolder works too.
  const FileHandle again = link->CreateFile(u"\\VantrelCE.exe");
  // The file is already empty while the handle is open, before anything is written.
  EXPECT_EQ(fs::file_size(root_ / "VantrelCE.exe"), 0u);
  link->CloseFile(again);
  // Left open on purpose, so that Disconnect below has a handle to close.
  const FileHandle nested = link->CreateFile(u"\\Windows\\readme.txt");
  EXPECT_NE(nested, kInvalidFile);
  EXPECT_EQ(fs::status(root_ / "Windows" / "readme.txt").permissions() & perms::owner_exec,
            perms::none);
  // Disconnecting closes what is still open.
  link->Disconnect();
  EXPECT_TRUE(fs::exists(root_ / "Windows" / "readme.txt"));
}

TEST_F(DeviceLinkTest, CreateFileFailures) {
  auto link = Connected();
  fs::create_directory(root_ / "folder");
  struct Case {
    std::u16string path;
    std::uint32_t error;
  };
  // In turn: the parent folder is missing, the name belongs to a folder, and the path lacks its
  // leading backslash.
  for (const Case& c :
       {Case{u"\\NoSuch\\VantrelCE.exe", err::kPathNotFound}, Case{u"\\folder", err::kAccessDenied},
        Case{u"VantrelCE.exe", err::kInvalidName}}) {
    EXPECT_EQ(link->CreateFile(c.path), kInvalidFile);
    // Narrowing each UTF-16 unit to a char works for this message only because the paths are plain
    // ASCII.
    EXPECT_EQ(link->LastError(), c.error) << std::string(c.path.begin(), c.path.end());
  }
  // Missing parent folders are reported, not created.
  EXPECT_FALSE(fs::exists(root_ / "NoSuch"));
}

TEST_F(DeviceLinkTest, ShortcutsAreCreatedOnceAndReadInQuotes) {
  auto link = Connected();
  ASSERT_TRUE(link->CreateShortcut(kShortcut, u"\\VantrelCE.exe")) << link->LastErrorMessage();
  EXPECT_EQ(vantrel::test::TempDir::Read(root_ / kDesktopFolder / "Ormelda.lnk"),
            "\"\\VantrelCE.exe\"");
  // The quotes belong to the stored text and are handed back with it; callers must not expect a
  // bare path.
  EXPECT_EQ(link->ShortcutTarget(kShortcut), u"\"\\VantrelCE.exe\"");

  // A second creation fails and leaves the first one as it was.
  EXPECT_FALSE(link->CreateShortcut(kShortcut, u"\\Other.exe"));
  EXPECT_EQ(link->LastError(), err::kFileExists);
  EXPECT_EQ(link->ShortcutTarget(kShortcut), u"\"\\VantrelCE.exe\"");
  // Nothing temporary is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_ / kDesktopFolder), {}), 1);

  // The target with its quotes and terminator must fit the caller's buffer.
  EXPECT_EQ(link->ShortcutTarget(kShortcut, 17), u"\"\\VantrelCE.exe\"");
  // The target has 14 characters, the quotes make 16 and the terminator 17. So 17 just fits, and
  // 16 fails although the visible text alone would fit.
  EXPECT_FALSE(link->ShortcutTarget(kShortcut, 16));
  EXPECT_EQ(link->LastError(), err::kInsufficientBuffer);

  EXPECT_FALSE(link->ShortcutTarget(u"\\Windows\\missing.lnk"));
  EXPECT_EQ(link->LastError(), err::kFileNotFound);
  // The target is stored between quotes, so a quote inside it would end the text early; it is
  // refused as a parameter error.
  EXPECT_FALSE(link->CreateShortcut(u"\\Windows\\q.lnk", u"\\a\"b"));
  EXPECT_EQ(link->LastError(), err::kInvalidParameter);
  EXPECT_FALSE(link->CreateShortcut(u"\\NoSuch\\q.lnk", u"\\VantrelCE.exe"));
  EXPECT_EQ(link->LastError(), err::kPathNotFound);
}

TEST_F(DeviceLinkTest, HandWrittenShortcutsAreReadAsTheyAre) {
  auto link = Connected();
  dir_.Write("device/Windows/crlf.lnk", "\"\\VantrelCE.exe\"\r\n");
  dir_.Write("device/Windows/bad.lnk", "\xff\xfe");
  dir_.Write("device/Windows/big.lnk", std::string(100000, 'x'));
  // The line end an editor adds is dropped, while the quotes stay.
  EXPECT_EQ(link->ShortcutTarget(u"\\Windows\\crlf.lnk"), u"\"\\VantrelCE.exe\"");
  // The bytes 0xFF and 0xFE cannot occur in UTF-8, so the contents cannot be read as text.
  EXPECT_FALSE(link->ShortcutTarget(u"\\Windows\\bad.lnk"));
  EXPECT_EQ(link->LastError(), err::kFileCorrupt);
  // Without a size argument a default limit applies, and 100000 characters exceed it. That counts
  // as a buffer too small, not as a damaged file.
  EXPECT_FALSE(link->ShortcutTarget(u"\\Windows\\big.lnk"));
  EXPECT_EQ(link->LastError(), err::kInsufficientBuffer);
}

TEST_F(DeviceLinkTest, TheRegistryIsAHiveInsideTheRoot) {
  auto link = Connected();
  registry::Registry* reg = link->Registry();
  ASSERT_NE(reg, nullptr);
  const std::vector<std::uint8_t> params = {1, 2, 3, 4};
  auto key = reg->CreateKey(registry::Hive::LocalMachine, "SoftWare\\Vantrel");
  ASSERT_NE(key, nullptr);
  ASSERT_TRUE(key->SetBinary("Params", params));
  ASSERT_TRUE(key->SetBinary("Defaults", params));
  EXPECT_TRUE(fs::exists(DeviceRegistryFolder(root_) / "HKEY_LOCAL_MACHINE.reg"));

  // The handheld reads the same hive; the setup's deletion is seen there.
  registry::FileRegistry device(DeviceRegistryFolder(root_));
  // The link is still connected and its key still open, so the values must have reached the folder
  // without waiting for a Disconnect.
  auto seen = device.OpenKey(registry::Hive::LocalMachine, "SoftWare\\Vantrel");
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->QueryBinary("Params"), params);
  EXPECT_TRUE(
      reg->OpenKey(registry::Hive::LocalMachine, "SoftWare\\Vantrel")->DeleteValue("Params"));
  // The key is opened again through the registry object that existed before the deletion, so that
  // object may not answer from an old copy.
  EXPECT_FALSE(
      device.OpenKey(registry::Hive::LocalMachine, "SoftWare\\Vantrel")->QueryBinary("Params"));
}

TEST_F(DeviceLinkTest, TheStoreLivesInTheRootAndSharesTheLastError) {
  auto link = Connected();
  store::ObjectStore* db = link->Store();
  ASSERT_NE(db, nullptr) << link->LastErrorMessage();
  // Asking again gives the same store, so handles opened through one pointer work through the
  // other.
  EXPECT_EQ(db, link->Store());

  EXPECT_EQ(db->OpenDatabase(u"Koushu_combo Database", nullptr), store::kInvalidHandle);
  // A failure inside the store is visible through the link as well, so a caller can ask the link
  // alone.
  EXPECT_EQ(link->LastError(), err::kFileNotFound);
  EXPECT_EQ(db->LastError(), err::kFileNotFound);

  const store::DatabaseId id = db->CreateDatabase(u"Koushu_combo Database", 3, {});
  // A successful store call clears the shared code, and the failure above does not linger.
  EXPECT_EQ(link->LastError(), 0u);
  const store::DatabaseHandle h = db->OpenDatabase(id);
  // The handle is never closed, so this record reaches the file only if Disconnect commits it.
  ASSERT_NE(db->WriteRecord(h, std::vector{store::Property::Text(0, u"SS400")}), 0u);
  // Disconnecting commits what the handles left pending.
  link->Disconnect();

  // A separate opening of the file shows that the record is on disk and not just in the link's
  // memory.
  auto handheld = store::OpenObjectStore(DeviceStoreFile(root_));
  ASSERT_NE(handheld, nullptr);
  const store::DatabaseHandle r =
      handheld->OpenDatabase(u"Koushu_combo Database", nullptr, 0, store::ReadMode::Advance);
  std::vector<store::Property> record;
  ASSERT_TRUE(handheld->ReadRecord(r, record));
  EXPECT_EQ(record, std::vector{store::Property::Text(0, u"SS400")});
}

TEST_F(DeviceLinkTest, AnUnusableStoreIsReportedAndKept) {
  dir_.Write("device/.device/store.db", "not a store");
  // The damaged store does not keep the link from connecting; the problem appears only when the
  // store is asked for.
  auto link = Connected();
  EXPECT_EQ(link->Store(), nullptr);
  EXPECT_EQ(link->LastError(), err::kFileCorrupt);
  EXPECT_NE(link->LastErrorMessage().find("store.db"), std::string::npos);
  // The bytes must stay as they were: replacing an unreadable store with a new, empty one would
  // destroy what might still be recovered.
  EXPECT_EQ(vantrel::test::TempDir::Read(DeviceStoreFile(root_)), "not a store");
}

TEST_F(DeviceLinkTest, InitializingAgainKeepsTheStoreAndRewritesTheSystemFile) {
  {
    // The inner block closes this store before the root is initialized again.
    auto db = store::OpenObjectStore(DeviceStoreFile(root_));
    ASSERT_NE(db->CreateDatabase(u"Koushu_combo Database", 3, {}), 0u);
  }
  ASSERT_TRUE(fs::is_directory(root_ / kDesktopFolder));
  std::string error;
  ASSERT_TRUE(InitializeDeviceRoot(root_, kProcessorMips, &error)) << error;
  // Finding the one database again shows that the existing store file was kept and not recreated.
  EXPECT_EQ(store::OpenObjectStore(DeviceStoreFile(root_))->FindAllDatabases()->size(), 1u);
  auto link = Connected();
  SystemInfo info;
  ASSERT_TRUE(link->GetSystemInfo(info));
  // The fixture wrote ARM, so MIPS here shows that the system file, unlike the store, is replaced.
  EXPECT_EQ(info.processorArchitecture, kProcessorMips);

  dir_.Write("plain-file", "x");
  // A plain file in the root's place is an error with a message.
  EXPECT_FALSE(InitializeDeviceRoot(dir_ / "plain-file", kProcessorArm, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace vantrel::link
