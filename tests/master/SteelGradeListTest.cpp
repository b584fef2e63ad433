#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "master/document/SteelGradeList.h"
#include "support/OddFiles.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace vantrel {
namespace {

using test::ScriptedMessages;
using test::TempDir;

TEST(SteelGradeList, MissingFileShowsTheReadErrorAndTheFirstAddCreatesIt) {
  TempDir dir;
  ScriptedMessages messages;
  SteelGradeList list(messages, dir / "jis_koushu.dat");
  EXPECT_FALSE(list.Load());
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"鋼種ファイルの読み込みに失敗しました。"});
  EXPECT_EQ(messages.shown[0].icon, MessageBoxRequest::Icon::Error);
  EXPECT_TRUE(list.Names().empty());

  ASSERT_TRUE(list.Add("S45CR"));
  EXPECT_EQ(TempDir::Read(dir / "jis_koushu.dat"), "S45CR           \r\n");
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(SteelGradeList, AGradeFileThatIsNoFileIsNeitherReadNorReplaced) {
  for (const test::OddKind kind : test::kOddKinds) {
    SCOPED_TRACE(test::OddKindName(kind));
    TempDir dir;
    ScriptedMessages messages;
    test::MakeOddFile(dir / "jis_koushu.dat", kind);
    SteelGradeList list(messages, dir / "jis_koushu.dat");
    EXPECT_FALSE(list.Load());
    EXPECT_TRUE(list.Names().empty());

    // The grade stays in memory for the next save that can write it.
    ASSERT_TRUE(list.Add("S45CR"));
    EXPECT_EQ(list.Names(), std::vector<std::string>{"S45CR"});
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"鋼種ファイルの読み込みに失敗しました。",
                                                          "鋼種ファイルの保存に失敗しました。"}));
    EXPECT_FALSE(std::filesystem::is_regular_file(dir / "jis_koushu.dat"));
  }
}

// A grade file that is there but cannot be read holds grades the list lacks:
// an addition saves nothing over it. Run by a user who may write the folder
// but not read the file (root cannot be kept from reading, so it steps down).
TEST(SteelGradeList, AnUnreadableGradeFileIsNeverReplaced) {
  TempDir dir;
  const std::filesystem::path file = dir / "jis_koushu.dat";
  const std::string grades = SteelGradeList::Entry("SS400") + SteelGradeList::Entry("S45C");
  TempDir::WriteFile(file, grades);
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
  std::filesystem::permissions(file, std::filesystem::perms::none);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(3);
    ScriptedMessages messages;
    SteelGradeList list(messages, file);
    const bool loaded = list.Load();
    list.Add("ZZ999");
    const bool said =
        messages.Texts() == std::vector<std::string>{"鋼種ファイルの読み込みに失敗しました。",
                                                     "鋼種ファイルの保存に失敗しました。"};
    ::_exit(!loaded && said && list.Names() == std::vector<std::string>{"ZZ999"} ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  EXPECT_EQ(TempDir::Read(file), grades);
}

TEST(SteelGradeList, EntriesAreSixteenBytesAndCrLf) {
  TempDir dir;
  ScriptedMessages messages;
  SteelGradeList list(messages, dir.Write("jis_koushu.dat", ""));
  ASSERT_TRUE(list.Load());
  list.Add("SS400");
  list.Add("ABCDEFGHIJKLMNOPQR");  // cut after 16 bytes
  EXPECT_EQ(TempDir::Read(list.File()), "SS400           \r\nABCDEFGHIJKLMNOP\r\n");

  struct {
    const char* grade;
    bool present;
  } cases[] = {{"SS400", true},  {"SS400   ", true}, {"SS40", false}, {"ABCDEFGHIJKLMNOPXYZ", true},
               {"ss400", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(list.Contains(c.grade), c.present) << c.grade;
}

TEST(SteelGradeList, NamesTrimTrailingSpacesAndTolerateAShortLastEntry) {
  TempDir dir;
  ScriptedMessages messages;
  // A hand-edited file: an entry of spaces, a CP932 grade, and a short last step.
  const std::string cp932Grade = "\x88\xea\x94\xca\x8d\x5c\x91\xa2\x97\x70";  // 一般構造用
  SteelGradeList list(messages, dir.Write("jis_koushu.dat",
                                          "                \r\n" + cp932Grade + "      \r\nSUS3"));
  ASSERT_TRUE(list.Load());
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"", cp932Grade, "SUS3"}));
  EXPECT_TRUE(list.Contains(cp932Grade));
}

TEST(SteelGradeList, FailedSaveKeepsTheEntryInMemory) {
  TempDir dir;
  ScriptedMessages messages;
  // The file's folder is a plain file: no write can succeed there, not even as root.
  SteelGradeList list(messages, dir.Write("not-a-folder", "") / "jis_koushu.dat");
  EXPECT_TRUE(list.Add("SKD11"));
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"鋼種ファイルの保存に失敗しました。"});
  EXPECT_TRUE(list.Contains("SKD11"));
  list.Add("SS400");
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"SKD11", "SS400"}));
}

}  // namespace
}  // namespace vantrel
