/*
 * Checks a registry that is kept as REGEDIT4 text, one file to a hive, both through its calls and
 * by comparing the bytes on disk. CreateKey opens a key for writing and makes it if need be,
 * OpenKey only finds one, and the returned key reads and changes values. Many tests read through a
 * second FileRegistry on the same folder, so that the answer has to come from the file. Others
 * write the hive file behind the registry's back, to play another program, an editor or damage.
 * The file holds the state, so open keys are expected to see such changes. Failures show as null,
 * false or nullopt.
 */
#include "platform/registry/FileRegistry.h"
#include "platform/registry/Registry.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/EndedProcess.h"
#include "support/OddFiles.h"
#include "support/TempDir.h"

namespace vantrel::registry {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kKey = "SoftWare\\Brennholt\\Ormelda\\2.01.000";

// Counts up from 0 and wraps after 0xFF, so Sequence(3) is 00,01,02. Two sequences of different
// sizes never compare equal, which lets a test tell by the size alone which write it is reading
// back.
std::vector<std::uint8_t> Sequence(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i);
  return bytes;
}

// The fixture is built anew for each test, so no hive file carries over from one test to the next.
class RegistryTest : public testing::Test {
 protected:
  // Names a folder two levels below the temporary one without making it. Tests can then check that
  // CreateKey makes the missing levels and that OpenKey makes nothing; those that put a hive in
  // place themselves must create the folder first.
  void SetUp() override { folder_ = dir_ / "config" / "Vantrel"; }

  // Writes past the registry, as another program or an editor would.
  static void Put(const fs::path& path, const std::string& bytes) {
    test::TempDir::WriteFile(path, bytes);
  }
  static std::string Get(const fs::path& path) { return test::TempDir::Read(path); }
  fs::path Machine() const { return folder_ / "HKEY_LOCAL_MACHINE.reg"; }
  std::vector<std::string> Names() const { return test::TempDir::FileNames(folder_); }

  // Must stay declared before dir_, whose initializer calls Path() on it; members are initialized
  // in the order of declaration.
  test::TempDir temp_;
  fs::path dir_ = temp_.Path();
  fs::path folder_;
};

TEST_F(RegistryTest, ValuesComeBackInANewInstance) {
  // 256 bytes hold every byte value from 00 to FF once, so a value that the hex form garbles would
  // show.
  const std::vector<std::uint8_t> params = Sequence(256);
  // Has what the text form must escape or carry through: backslashes, quotes, characters beyond
  // ASCII, a line feed and a tab.
  const std::string file = "C:\\Stock\\\"Plates\" 鋼板.csv\n\t";
  {
    FileRegistry registry(folder_);
    auto key = registry.CreateKey(Hive::LocalMachine, kKey);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->SetBinary("Params", params));
    // An empty value is still a value: it reads back below as an empty vector, where a missing one
    // gives nullopt.
    EXPECT_TRUE(key->SetBinary("Empty", {}));
    EXPECT_TRUE(key->SetString("File1", file));
  }

  // A new instance after the first has gone out of scope can know the values only from the file.
  FileRegistry registry(folder_);
  EXPECT_EQ(registry.Folder(), folder_);
  auto key = registry.OpenKey(Hive::LocalMachine, kKey);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->QueryBinary("Params"), params);
  EXPECT_EQ(key->QueryBinary("Empty"), std::vector<std::uint8_t>{});
  EXPECT_EQ(key->QueryString("File1"), file);
  // A value is read only as the type it was stored with.
  EXPECT_EQ(key->QueryString("Params"), std::nullopt);
  EXPECT_EQ(key->QueryBinary("File1"), std::nullopt);
  EXPECT_EQ(key->QueryBinary("Missing"), std::nullopt);
  // The hives are separate files.
  EXPECT_EQ(registry.OpenKey(Hive::CurrentUser, kKey), nullptr);
  // Looking for a key in a hive without a file must not make that file.
  EXPECT_FALSE(fs::exists(registry.HiveFile(Hive::CurrentUser)));
}

TEST_F(RegistryTest, WritesReadableRegedit4Text) {
  FileRegistry registry(folder_);
  auto key = registry.CreateKey(Hive::LocalMachine, kKey);
  ASSERT_NE(key, nullptr);
  // 60 bytes are enough to wrap twice. The first line takes 13 characters for the name and hex:,
  // then 22 bytes at 3 characters each and the backslash, 80 in all. The next has a two-space
  // indent and 25 bytes, 78 with its backslash, where one more byte would pass 80. The last 13
  // bytes end without a backslash.
  ASSERT_TRUE(key->SetBinary("Params", Sequence(60)));
  ASSERT_TRUE(key->SetString("File1", "C:\\a \"b\""));
  ASSERT_TRUE(key->SetBinary("Rect", std::vector<std::uint8_t>{0xAB, 0xCD}));
  // A key without values still gets its section, or it could not be opened again later.
  ASSERT_NE(registry.CreateKey(Hive::LocalMachine, "SoftWare\\Other"), nullptr);

  // The whole text is compared, so the order of keys and values, the lower-case hex digits and the
  // blank line after each section are all fixed here. The parents of the long path get no sections
  // of their own.
  EXPECT_EQ(Get(Machine()),
            "REGEDIT4\n"
            "\n"
            "[HKEY_LOCAL_MACHINE\\SoftWare\\Brennholt\\Ormelda\\2.01.000]\n"
            "\"Params\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\n"
            "  16,17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b,2c,2d,2e,\\\n"
            "  2f,30,31,32,33,34,35,36,37,38,39,3a,3b\n"
            "\"File1\"=\"C:\\\\a \\\"b\\\"\"\n"
            "\"Rect\"=hex:ab,cd\n"
            "\n"
            "[HKEY_LOCAL_MACHINE\\SoftWare\\Other]\n"
            "\n");
}

TEST_F(RegistryTest, NamesIgnoreAsciiCaseAndKeepTheirFirstSpelling) {
  FileRegistry registry(folder_);
  auto key = registry.CreateKey(Hive::LocalMachine, kKey);
  ASSERT_NE(key, nullptr);
  ASSERT_TRUE(key->SetBinary("Params", Sequence(1)));
  ASSERT_TRUE(key->SetBinary("Rect", Sequence(2)));
  // Only A to Z are folded. Ä and ä differ in their UTF-8 bytes, so they stay two values, while
  // Params and PARAMS are one.
  ASSERT_TRUE(key->SetBinary("Ä", Sequence(3)));

  auto again = registry.CreateKey(Hive::LocalMachine, "SOFTWARE\\brennholt\\ORMELDA\\2.01.000");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->SetBinary("PARAMS", Sequence(4)));  // replaces, keeps its place
  EXPECT_TRUE(again->SetBinary("ä", Sequence(5)));       // a different name
  // The first key object sees what was set through the second, as both stand for the same section.
  EXPECT_EQ(key->QueryBinary("params"), Sequence(4));
  EXPECT_EQ(key->QueryBinary("Ä"), Sequence(3));

  const std::string text = Get(Machine());
  EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\SoftWare\\Brennholt\\Ormelda\\2.01.000]\n"
                      "\"Params\"=hex:00,01,02,03\n\"Rect\"=hex:00,01\n\"Ä\"=hex:00,01,02\n"
                      "\"ä\"=hex:00,01,02,03,04\n"),
            std::string::npos)
      << text;
  // Neither the second spelling of the path nor that of the value name may reach the file.
  EXPECT_EQ(text.find("SOFTWARE"), std::string::npos);
  EXPECT_EQ(text.find("PARAMS"), std::string::npos);
}

TEST_F(RegistryTest, QueryIntoABufferNeedsTheExactSize) {
  FileRegistry registry(folder_);
  auto key = registry.CreateKey(Hive::LocalMachine, kKey);
  ASSERT_NE(key, nullptr);
  ASSERT_TRUE(key->SetBinary("Rect", Sequence(16)));
  ASSERT_TRUE(key->SetString("Text", "0123456789abcdef"));

  // Sizes just below and just above 16 show that the value is neither cut to fit a short buffer
  // nor copied into part of a longer one.
  for (std::size_t size : {0, 1, 15, 17, 100}) {
    std::vector<std::uint8_t> buffer(size, 0xEE);
    EXPECT_FALSE(key->QueryBinary("Rect", buffer)) << size;
    // The 0xEE fill would reveal a partial copy, so callers may keep defaults in the buffer and
    // ignore a failed query.
    EXPECT_EQ(buffer, std::vector<std::uint8_t>(size, 0xEE)) << "untouched on failure";
  }
  std::array<std::uint8_t, 16> buffer{};
  // The text has 16 characters, the same as the buffer size, so it is the type that makes this
  // query fail and not the length.
  EXPECT_FALSE(key->QueryBinary("Text", buffer));
  EXPECT_FALSE(key->QueryBinary("Missing", buffer));
  EXPECT_TRUE(key->QueryBinary("rect", buffer));
  EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), Sequence(16).begin()));
}

TEST_F(RegistryTest, DeletedValuesGoAndTheOthersKeepTheirOrder) {
  FileRegistry registry(folder_);
  auto key = registry.CreateKey(Hive::LocalMachine, kKey);
  ASSERT_NE(key, nullptr);
  for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(key->SetString(name, name));
  // Deleting a missing value reports false and leaves the text as it was.
  const std::string before = Get(Machine());
  EXPECT_FALSE(key->DeleteValue("Missing"));
  EXPECT_EQ(Get(Machine()), before);

  // Deletion ignores case too: b removes B, and the second call finds nothing left. Setting B
  // again appends it, which gives A, C, B.
  EXPECT_TRUE(key->DeleteValue("b"));
  EXPECT_FALSE(key->DeleteValue("B"));
  EXPECT_EQ(key->QueryString("B"), std::nullopt);
  EXPECT_TRUE(key->SetString("B", "again"));  // a new value goes last
  EXPECT_NE(Get(Machine()).find("\"A\"=\"A\"\n\"C\"=\"C\"\n\"B\"=\"again\"\n"), std::string::npos);
}

TEST_F(RegistryTest, InvalidNamesAndTextsAreRefused) {
  FileRegistry registry(folder_);
  // In turn: an empty first part, an empty last part, an empty middle part, a line feed, which
  // would break the line-based file, and a byte that is not UTF-8.
  for (std::string_view path : {"\\SoftWare", "SoftWare\\", "Soft\\\\Ware", "Soft\nWare", "\xFF"}) {
    EXPECT_EQ(registry.CreateKey(Hive::LocalMachine, path), nullptr) << path;
    EXPECT_EQ(registry.OpenKey(Hive::LocalMachine, path), nullptr) << path;
  }
  // The paths are refused before anything is written, so not even an empty hive file appears.
  EXPECT_FALSE(fs::exists(Machine()));

  auto key = registry.CreateKey(Hive::LocalMachine, kKey);
  ASSERT_NE(key, nullptr);
  const std::string before = Get(Machine());
  EXPECT_FALSE(key->SetBinary("", Sequence(1)));
  EXPECT_FALSE(key->SetString("", "x"));
  // The first two bytes of a three-byte UTF-8 sequence, cut off before the third.
  EXPECT_FALSE(key->SetString("\xE3\x81", "x"));
  EXPECT_FALSE(key->SetString("x", "Shift-JIS \x82\xA0"));
  EXPECT_EQ(Get(Machine()), before);
}

TEST_F(RegistryTest, DefaultFolderFollowsTheEnvironment) {
  const char* names[] = {"VANTREL_CONFIG_DIR", "XDG_CONFIG_HOME", "HOME"};
  // Holds copies, because a pointer from getenv may no longer be valid once setenv or unsetenv has
  // run. nullopt marks a variable that was not set, which differs from one set to an empty text.
  std::vector<std::optional<std::string>> saved;
  for (const char* name : names) {
    const char* value = std::getenv(name);
    saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
  }

  // The account's home folder is the expected fallback when HOME is unset or empty.
  const passwd* account = getpwuid(getuid());
  const fs::path accountHome = account ? account->pw_dir : "";
  struct Case {
    const char* vantrel;
    const char* xdg;
    const char* home;
    fs::path expected;
  };
  // The first variable wins and is used as it stands, even when relative and with nothing
  // appended. The second counts only as an absolute path and gets /Vantrel, so relative/x falls
  // through to HOME, which gets /.config/Vantrel. An empty variable counts as unset.
  const Case cases[] = {
      {"/v", "/x", "/h", "/v"},
      {"relative/v", "/x", "/h", "relative/v"},
      {"", "/x", "/h", "/x/Vantrel"},
      {nullptr, "/x", "/h", "/x/Vantrel"},
      {nullptr, "", "/h", "/h/.config/Vantrel"},
      {nullptr, "relative/x", "/h", "/h/.config/Vantrel"},
      {nullptr, nullptr, "/h", "/h/.config/Vantrel"},
      {nullptr, nullptr, "", accountHome / ".config/Vantrel"},
      {nullptr, nullptr, nullptr, accountHome / ".config/Vantrel"},
  };
  for (const Case& c : cases) {
    const char* values[] = {c.vantrel, c.xdg, c.home};
    for (int i = 0; i < 3; ++i) {
      values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
    }
    EXPECT_EQ(FileRegistry::DefaultFolder(), c.expected)
        << (c.vantrel ? c.vantrel : "-") << " " << (c.xdg ? c.xdg : "-") << " "
        << (c.home ? c.home : "-");
  }

  // Puts the environment back for the tests that run later in this process. The loop above uses
  // EXPECT, which does not return on failure, so this part is reached even then.
  for (int i = 0; i < 3; ++i) {
    saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
  }
}

TEST_F(RegistryTest, OpeningWritesNothing) {
  FileRegistry registry(folder_);
  EXPECT_EQ(registry.OpenKey(Hive::LocalMachine, kKey), nullptr);
  // Not even the folder may come from a failed open.
  EXPECT_FALSE(fs::exists(folder_));

  ASSERT_NE(registry.CreateKey(Hive::LocalMachine, "SoftWare"), nullptr);
  const fs::file_time_type written = fs::last_write_time(Machine());
  EXPECT_EQ(registry.OpenKey(Hive::LocalMachine, kKey), nullptr);  // no parent magic
  auto key = registry.OpenKey(Hive::LocalMachine, "software");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->QueryString("x"), std::nullopt);
  // The key exists under another spelling, so CreateKey has nothing to add and must not rewrite
  // the file; the equal write time shows that it did not.
  ASSERT_NE(registry.CreateKey(Hive::LocalMachine, "SOFTWARE"), nullptr);
  EXPECT_EQ(fs::last_write_time(Machine()), written);
  EXPECT_EQ(Names(), std::vector<std::string>{"HKEY_LOCAL_MACHINE.reg"});
}

// Settings are saved when a program ends; one killed during that save left a
// temporary that the next start removes when it reads the hive.
TEST_F(RegistryTest, ReadingAHiveRemovesTheTemporaryOfAnEndedSave) {
  {
    FileRegistry registry(folder_);
    ASSERT_NE(registry.CreateKey(Hive::LocalMachine, "SoftWare"), nullptr);
  }
  // The name of the temporary carries a process id. An ended process is used here, as the
  // temporary of a running one could belong to a save still under way.
  Put(folder_ / (".~HKEY_LOCAL_MACHINE.reg." + std::to_string(test::EndedProcessId()) + ".1"),
      "half a hive");
  FileRegistry registry(folder_);
  EXPECT_NE(registry.OpenKey(Hive::LocalMachine, "SoftWare"), nullptr);
  EXPECT_EQ(Names(), std::vector<std::string>{"HKEY_LOCAL_MACHINE.reg"});
}

TEST_F(RegistryTest, CorruptHiveReadsEmptyAndIsKeptAside) {
  const std::string good = "REGEDIT4\n\n[HKEY_CURRENT_USER\\SoftWare]\n\"Recent\"=\"a.csv\"\n";
  // In turn: a wrong header, a hex byte with one digit, a backslash that escapes nothing known,
  // text that is not UTF-8, and a NUL inside a line. The last needs its length of 40 spelled out,
  // since a plain literal would end at the NUL.
  const std::string corrupt[] = {
      "REGEDIT 4\n",
      "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SoftWare]\n\"Params\"=hex:00,0\n",
      "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SoftWare]\n\"File1\"=\"C:\\temp\"\n",
      "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SoftWare]\n\"File1\"=\"\x82\xA0\"\n",
      std::string("REGEDIT4\n[HKEY_LOCAL_MACHINE\\SoftWare]\0\n", 40),
  };
  for (const std::string& bytes : corrupt) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    Put(Machine(), bytes);
    Put(folder_ / "HKEY_CURRENT_USER.reg", good);
    FileRegistry registry(folder_);

    // Reading a corrupt hive finds no keys but moves and changes nothing; both files are still
    // there under their own names, and the other hive reads as usual.
    EXPECT_EQ(registry.OpenKey(Hive::LocalMachine, "SoftWare"), nullptr);
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"HKEY_CURRENT_USER.reg", "HKEY_LOCAL_MACHINE.reg"}));
    auto user = registry.OpenKey(Hive::CurrentUser, "SoftWare");
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->QueryString("Recent"), "a.csv");

    // The first write keeps the corrupt file under a new name.
    auto key = registry.CreateKey(Hive::LocalMachine, "SoftWare");
    // Creating the key is already a write. The corrupt bytes must be set aside first, or the new
    // text would replace the only copy.
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(Get(folder_ / "HKEY_LOCAL_MACHINE.reg.corrupt"), bytes);
    EXPECT_EQ(Get(Machine()), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SoftWare]\n\n");
    EXPECT_EQ(key->QueryBinary("Params"), std::nullopt);
    EXPECT_TRUE(key->SetBinary("Params", Sequence(2)));
    // The two hives and one copy; a further write to the now valid file makes no second one.
    EXPECT_EQ(Names().size(), 3u);

    // Corrupt again: a second copy beside the first, which stays as it was.
    Put(Machine(), "broken again");
    EXPECT_EQ(key->QueryBinary("Params"), std::nullopt);
    EXPECT_TRUE(key->SetBinary("Params", Sequence(3)));
    EXPECT_TRUE(key->SetBinary("Rect", Sequence(4)));
    // In name order the list is the user hive, the machine hive, the .corrupt copy and then the
    // .corrupt- one, so the new copy has index 3. Two values were set after the damage, yet only
    // the first write made a copy, so there are four names and not five.
    const std::vector<std::string> names = Names();
    ASSERT_EQ(names.size(), 4u);
    EXPECT_TRUE(names[3].starts_with("HKEY_LOCAL_MACHINE.reg.corrupt-")) << names[3];
    EXPECT_EQ(Get(folder_ / names[3]), "broken again");
    EXPECT_EQ(Get(folder_ / "HKEY_LOCAL_MACHINE.reg.corrupt"), bytes);
    EXPECT_EQ(key->QueryBinary("Params"), Sequence(3));
    EXPECT_EQ(Get(folder_ / "HKEY_CURRENT_USER.reg"), good);
  }
}

TEST_F(RegistryTest, AHiveThatCannotBeWrittenFailsAtCreateAndSet) {
  // Paths that even root cannot write through.
  Put(dir_ / "config", "a file where the folder should be");
  // The folder's parent is a regular file, so the folder can neither be made nor looked into,
  // whatever the user's rights.
  FileRegistry blocked(folder_);
  EXPECT_EQ(blocked.CreateKey(Hive::LocalMachine, kKey), nullptr);
  EXPECT_EQ(blocked.OpenKey(Hive::LocalMachine, kKey), nullptr);
  EXPECT_EQ(Get(dir_ / "config"), "a file where the folder should be");
  fs::remove(dir_ / "config");

  FileRegistry registry(folder_);
  // A directory now stands where the hive file belongs, which blocks both reading and replacing
  // it.
  fs::create_directories(Machine());
  EXPECT_EQ(registry.CreateKey(Hive::LocalMachine, kKey), nullptr);
  EXPECT_EQ(registry.OpenKey(Hive::LocalMachine, kKey), nullptr);
  // fs::remove deletes a directory only when it is empty, so this also needs the failed calls to
  // have left nothing inside.
  fs::remove(Machine());

  auto key = registry.CreateKey(Hive::LocalMachine, kKey);
  ASSERT_NE(key, nullptr);
  ASSERT_TRUE(key->SetBinary("Params", Sequence(4)));
  fs::remove(Machine());
  fs::create_directories(Machine());
  // The key was opened while the hive was good, so each change has to report its own failure.
  // Keeping the value in memory and returning true would lose it.
  EXPECT_FALSE(key->SetBinary("Params", Sequence(5)));
  EXPECT_FALSE(key->SetString("File1", "x"));
  EXPECT_FALSE(key->DeleteValue("Params"));
  // The value set earlier is not served from memory once the file can no longer be read.
  EXPECT_EQ(key->QueryBinary("Params"), std::nullopt);
  EXPECT_EQ(registry.CreateKey(Hive::LocalMachine, kKey), nullptr);
  EXPECT_TRUE(fs::is_directory(Machine()));

  // The folder goes away while the key is open: the hive reads as missing,
  // and the write fails.
  fs::remove_all(folder_);
  // Setting a value does not make the folder again, unlike CreateKey, which makes missing folders.
  EXPECT_FALSE(key->SetBinary("Params", Sequence(6)));
  EXPECT_FALSE(key->SetString("File1", "x"));
  EXPECT_FALSE(fs::exists(folder_));
}

TEST_F(RegistryTest, AHiveThatIsNoFileCannotBeOpenedAndIsLeftAlone) {
  for (const test::OddKind kind : test::kOddKinds) {
    SCOPED_TRACE(test::OddKindName(kind));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    test::MakeOddFile(Machine(), kind);
    // Noted before the calls, so that the check below catches a hive path that was replaced by a
    // regular file.
    const fs::file_type type = fs::status(Machine()).type();
    FileRegistry registry(folder_);
    EXPECT_EQ(registry.OpenKey(Hive::LocalMachine, kKey), nullptr);
    EXPECT_EQ(registry.CreateKey(Hive::LocalMachine, kKey), nullptr);
    EXPECT_EQ(fs::status(Machine()).type(), type);
    // One name means that no temporary and no copy set aside was left beside it.
    EXPECT_EQ(Names(), std::vector<std::string>{"HKEY_LOCAL_MACHINE.reg"});
  }
}

// Runs `checks` as a user that permission bits stop, and expects them to
// report nothing. Root writes through permission bits, so as root the checks
// run in a child process that first hands the test's folder to an
// unprivileged user and becomes that user.
void ExpectAsUnprivilegedUser(const fs::path& folder, const std::function<std::string()>& checks) {
  // Without root the permission bits already apply, so the checks run in this process.
  if (geteuid() != 0) {
    EXPECT_EQ(checks(), "");
    return;
  }
  // Runs the block in a child process, since the change of user cannot be undone. The groups and
  // the group id go first, as a process that has given up root may no longer change them. A failed
  // EXPECT in the child would not reach the parent, so the checks return text, which is printed to
  // stderr, and only exit code 0 passes. The empty pattern matches any output.
  EXPECT_EXIT(
      {
        constexpr uid_t kNobody = 65534;
        bool handed = ::chown(folder.c_str(), kNobody, kNobody) == 0;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
          handed = handed && ::chown(entry.path().c_str(), kNobody, kNobody) == 0;
        if (!handed || ::setgroups(0, nullptr) != 0 ||
            ::setresgid(kNobody, kNobody, kNobody) != 0 ||
            ::setresuid(kNobody, kNobody, kNobody) != 0) {
          // Exit code 2 tells a failed change of user from failed checks, which give 1.
          std::fprintf(stderr, "cannot become an unprivileged user\n");
          std::_Exit(2);
        }
        const std::string failures = checks();
        std::fprintf(stderr, "%s", failures.c_str());
        std::_Exit(failures.empty() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(RegistryTest, AReadOnlyHiveFailsAtCreateForAnExistingKey) {
  {
    FileRegistry registry(folder_);
    auto key = registry.CreateKey(Hive::LocalMachine, kKey);
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(key->SetBinary("Params", Sequence(4)));
  }
  // The folder above the configuration is handed over as well, because changing permissions later
  // takes ownership of the files.
  ExpectAsUnprivilegedUser(dir_, [&] {
    struct Case {
      fs::path path;
      fs::perms perms;
    };
    // Two ways to be read-only. In the first the folder is still writable, so the file could be
    // replaced by a rename and its own bits have to be respected. In the second the file is
    // writable, but no new file can be made beside it.
    const Case cases[] = {
        {Machine(), fs::perms::owner_read},
        {folder_, fs::perms::owner_read | fs::perms::owner_exec},
    };
    std::string failures;
    FileRegistry registry(folder_);
    for (const Case& c : cases) {
      const fs::perms before = fs::status(c.path).permissions();
      fs::permissions(c.path, c.perms);
      // The stored values still read; opening the key for writing fails.
      const auto key = registry.OpenKey(Hive::LocalMachine, kKey);
      if (!key || key->QueryBinary("Params") != Sequence(4))
        failures += "the stored value does not read: " + c.path.string() + "\n";
      // The key exists already, so CreateKey has nothing to write and still has to fail. The
      // caller then learns at opening, and not at the first change, that nothing can be saved.
      if (registry.CreateKey(Hive::LocalMachine, kKey))
        failures += "the key opens for writing: " + c.path.string() + "\n";
      // Restored after each case, so that the next one tests its own restriction alone.
      fs::permissions(c.path, before);
    }
    return failures;
  });
}

TEST_F(RegistryTest, ValueProblemSaysWhyAStoredValueCannotBeRead) {
  FileRegistry registry(folder_);
  // 100 is the size the caller expects of the binary value.
  const auto problem = [&] {
    return registry.ValueProblem(Hive::LocalMachine, kKey, "Params", 100);
  };
  // Starts with one byte and adds 99, which gives exactly the 100 bytes asked for.
  std::string hundredBytes = "00";
  for (int i = 1; i < 100; ++i) hundredBytes += ",00";
  const std::string key = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\" + std::string(kKey) + "]\n";
  // Messages use the name as it was asked for and give the full path of the hive file.
  const std::string value = "\"Params\" in " + Machine().string();
  const struct {
    const char* what;
    std::optional<std::string> hive;  // none: no file
    std::optional<std::string> problem;
  } cases[] = {
      {"no file", std::nullopt, std::nullopt},
      {"no key", "REGEDIT4\n", std::nullopt},
      {"no value", key, std::nullopt},
      {"usable", key + "\"params\"=hex:" + hundredBytes + "\n", std::nullopt},
      {"wrong size", key + "\"Params\"=hex:01,02\n", value + " has 2 bytes, not 100"},
      {"a text", key + "\"Params\"=\"100\"\n", value + " is not a binary value"},
      {"a number", key + "\"Params\"=dword:00000064\n", value + " is not a binary value"},
      {"damaged", "REGEDIT5\n",
       "the settings file " + Machine().string() + " is damaged (line 1: "},
  };
  // Missing is not a problem: no file, no key and no value all give nullopt, as does a value that
  // can be used. Only something that is there but unusable gets a message. The number case stores
  // 0x64, which is 100, and is still refused for its type.
  for (const auto& c : cases) {
    fs::remove_all(folder_);
    if (c.hive) {
      fs::create_directories(folder_);
      Put(Machine(), *c.hive);
    }
    const std::optional<std::string> found = problem();
    // The damaged case gives only the start of its message, up to the reason, so it is compared as
    // a prefix; the others must match in full.
    if (c.problem && c.problem->ends_with("(line 1: ")) {
      ASSERT_TRUE(found) << c.what;
      EXPECT_TRUE(found->starts_with(*c.problem)) << c.what << ": " << *found;
    } else {
      EXPECT_EQ(found, c.problem) << c.what;
    }
  }

  // A hive that is there but cannot be read.
  fs::remove_all(folder_);
  // A directory in place of the hive file exists but cannot be read as one, even by root.
  fs::create_directories(Machine());
  EXPECT_EQ(problem(), "the settings file " + Machine().string() + " cannot be read");
}

TEST_F(RegistryTest, ChangesMadeElsewhereMeanwhileSurvive) {
  FileRegistry registry(folder_);
  auto key = registry.CreateKey(Hive::LocalMachine, kKey);
  ASSERT_NE(key, nullptr);
  ASSERT_TRUE(key->SetBinary("Params", Sequence(2)));
  ASSERT_TRUE(key->SetString("File1", "mine"));

  // Another program adds a value, then a user edits one in an editor that
  // writes CR LF, and leaves a comment.
  auto other = FileRegistry(folder_).OpenKey(Hive::LocalMachine, kKey);
  ASSERT_NE(other, nullptr);
  // The registry that opened this key was a temporary and is gone by now, so a key has to work
  // without the object it came from.
  ASSERT_TRUE(other->SetBinary("Rect", Sequence(3)));
  std::string text = Get(Machine());
  ASSERT_NE(text.find("\"mine\"\n"), std::string::npos);
  // The 7 replaced characters are the quoted word and its line feed, so the new text brings its
  // own CR LF.
  text.replace(text.find("\"mine\"\n"), 7, "\"edited\"\r\n; changed by hand\r\n");
  Put(Machine(), text);

  EXPECT_EQ(key->QueryBinary("Rect"), Sequence(3));
  // A change has to start from the file as it is now. Writing back what this key last saw would
  // undo the edit and drop Rect.
  EXPECT_TRUE(key->SetBinary("Params", Sequence(4)));
  // The CR belongs to the line ending and must not end up in the text.
  EXPECT_EQ(key->QueryString("File1"), "edited");
  EXPECT_EQ(key->QueryBinary("Rect"), Sequence(3));
  EXPECT_EQ(key->QueryBinary("Params"), Sequence(4));

  // A key removed by someone else comes back with the next change.
  Put(Machine(), "REGEDIT4\n");
  EXPECT_EQ(key->QueryBinary("Params"), std::nullopt);
  // Setting a value writes the missing section again, with the path this key was opened with.
  EXPECT_TRUE(key->SetBinary("Params", Sequence(5)));
  auto fresh = FileRegistry(folder_).OpenKey(Hive::LocalMachine, kKey);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->QueryBinary("Params"), Sequence(5));
}

TEST_F(RegistryTest, ValuesOfOtherTypesAreKept) {
  fs::create_directories(folder_);
  // Types that have no query here: a number and a hex form with a type in brackets.
  const std::string others =
      "\"Count\"=dword:0000001e\n"
      "\"Paths\"=hex(7):61,00,00,00\n";
  Put(Machine(), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SoftWare]\n" + others);
  FileRegistry registry(folder_);
  auto key = registry.OpenKey(Hive::LocalMachine, "SoftWare");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->QueryBinary("Count"), std::nullopt);
  EXPECT_EQ(key->QueryBinary("Paths"), std::nullopt);
  EXPECT_EQ(key->QueryString("Count"), std::nullopt);

  // Saving writes the whole file, so entries that cannot be queried have to be carried over
  // unchanged and in place, with the new value after them.
  EXPECT_TRUE(key->SetBinary("Params", Sequence(1)));
  EXPECT_EQ(Get(Machine()),
            "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SoftWare]\n" + others + "\"Params\"=hex:00\n\n");
  // Setting one replaces it with the new type.
  EXPECT_TRUE(key->SetBinary("Count", Sequence(4)));
  EXPECT_EQ(key->QueryBinary("Count"), Sequence(4));
}

}  // namespace
}  // namespace vantrel::registry
