/*
 * Checks reading whole files, saving them atomically, creating them exclusively, resolving links
 * and opening files inside a folder, all on real files in a temporary directory. Most tests
 * prepare the directory with the fixture's helpers, call one function and then look at the
 * resulting bytes. Where a function writes, many tests also compare the directory listing, because
 * a forgotten temporary or partial file shows up only there. Failures are provoked for real, with
 * missing folders, directories in the way, a file size limit and special files, and error texts
 * are matched by fragments.
 */
#include "platform/file/FileIO.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/EndedProcess.h"
#include "support/FileSizeLimit.h"
#include "support/OddFiles.h"
#include "support/TempDir.h"

namespace vantrel::file {
namespace {

namespace fs = std::filesystem;

// Put and Get use the TempDir helpers instead of the functions under test, so a fault in reading
// cannot mask one in writing.
class FileIOTest : public testing::Test {
 protected:
  static void Put(const fs::path& path, const std::string& bytes) {
    test::TempDir::WriteFile(path, bytes);
  }
  static std::string Get(const fs::path& path) { return test::TempDir::Read(path); }
  std::vector<std::string> Names() const { return test::TempDir::FileNames(dir_); }

  test::TempDir temp_;
  // Initialised from temp_, which therefore has to be declared first.
  fs::path dir_ = temp_.Path();
};

// Binary-safe bytes as an old master holds them: CP932, CR LF, a zero byte.
const std::string kBytes("\x8D\x7C\x8E\xED,SS400\r\n\0\xFF", 14);

// An empty file must give an empty string, not nullopt, which stands for a failed read.
TEST_F(FileIOTest, ReadsEveryByte) {
  Put(dir_ / "a.csv", kBytes);
  Put(dir_ / "empty.csv", "");
  EXPECT_EQ(ReadFile(dir_ / "a.csv"), kBytes);
  EXPECT_EQ(ReadFile(dir_ / "empty.csv"), "");
}

// A save removes what interrupted saves of its file left behind, and nothing
// else: not a running writer's temporary, not another file's, not a name of
// another pattern, not a link.
TEST_F(FileIOTest, ASaveRemovesTheTemporariesOfEndedSaves) {
  // A temporary is named ".~", the target's file name, the writer's process id and a counter,
  // joined by dots. Whether that process still runs decides if the file is stale, so the test
  // needs one id that has ended and one, its own, that is alive.
  const std::string ended = std::to_string(test::EndedProcessId());
  const std::string running = std::to_string(::getpid());
  const std::string stale = ".~master.csv." + ended + ".1";
  Put(dir_ / "master.csv", "old");
  Put(dir_ / stale, "half a master");
  Put(dir_ / (".~master.csv." + ended + ".27"), "another");
  const std::vector<std::string> kept = {
      ".~master.csv." + running + ".1",  // its writer runs
      ".~other.csv." + ended + ".1",     // another file's
      ".~master.csv." + ended,           // no counter
      ".~master.csv.x" + ended + ".1",   // no pid
      "~master.csv." + ended + ".1",     // not hidden
  };
  for (const std::string& name : kept) Put(dir_ / name, "kept");
  // Matches the stale pattern in full, with an ended writer, and is kept only because it is a
  // link.
  fs::create_symlink(dir_ / "master.csv", dir_ / (".~master.csv." + ended + ".2"));

  // Nine entries exist before this save. The two stale temporaries go, leaving the five kept
  // names, the link and master.csv.
  ASSERT_TRUE(WriteFileAtomically(dir_ / "master.csv", "new"));
  std::vector<std::string> expected = kept;
  expected.push_back(".~master.csv." + ended + ".2");
  expected.push_back("master.csv");
  // Both lists are sorted, so the order of the directory listing does not matter.
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> names = Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, expected);
  EXPECT_EQ(Get(dir_ / "master.csv"), "new");
}

TEST_F(FileIOTest, ReadFailureNamesTheFileAndTheCause) {
  struct Case {
    fs::path path;
    std::string cause;
  };
  const Case cases[] = {
      {dir_ / "missing.csv", "No such file or directory"},
      {dir_, "not a regular file"},
      {dir_ / "line\nbreak.csv", "No such file or directory"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ReadFile(c.path, &error), std::nullopt);
    EXPECT_NE(error.find(c.cause), std::string::npos) << error;
    // Four characters are enough to recognise the file, and for "line\nbreak.csv" they end before
    // the line break, so the check does not depend on how the break is shown. The next check
    // demands a message on a single line.
    EXPECT_NE(error.find(c.path.filename().string().substr(0, 4)), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST_F(FileIOTest, WritesANewFileAndReplacesAnOldOne) {
  const fs::path path = dir_ / "master.csv";
  ASSERT_TRUE(WriteFileAtomically(path, kBytes));
  EXPECT_EQ(Get(path), kBytes);

  // Shorter than the 14 bytes already there: overwriting in place without truncation would leave
  // the old tail behind. An empty save must likewise give an empty file and not be skipped.
  ASSERT_TRUE(WriteFileAtomically(path, "short"));
  EXPECT_EQ(Get(path), "short");
  ASSERT_TRUE(WriteFileAtomically(path, ""));
  EXPECT_EQ(Get(path), "");
  EXPECT_EQ(Names(), std::vector<std::string>{"master.csv"});  // no temporary left
}

// The new contents arrive in a new file, which would otherwise have its own default mode. The old
// mode, 0640 here, has to be carried over.
TEST_F(FileIOTest, KeepsThePermissionsOfTheReplacedFile) {
  const fs::path path = dir_ / "master.csv";
  Put(path, "old");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteFileAtomically(path, "new"));
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FileIOTest, WritesThroughASymbolicLink) {
  fs::create_directory(dir_ / "real");
  Put(dir_ / "real" / "master.csv", "old");
  // The target is relative and so counts from the link's folder, not from the working directory of
  // the process.
  fs::create_symlink("real/master.csv", dir_ / "link.csv");

  ASSERT_TRUE(WriteFileAtomically(dir_ / "link.csv", "new"));
  // Renaming a temporary over the link's own path would turn the link into a plain file and leave
  // real/master.csv old.
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.csv"));
  EXPECT_EQ(Get(dir_ / "real" / "master.csv"), "new");
}

TEST_F(FileIOTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  // A directory cannot be replaced by a file, so this save fails although its parent folder is
  // writable, and any temporary made there has to be removed again.
  fs::create_directory(dir_ / "folder.csv");
  Put(dir_ / "folder.csv" / "inside", "x");

  std::string error;
  EXPECT_FALSE(WriteFileAtomically(dir_ / "folder.csv", kBytes, &error));
  EXPECT_NE(error.find("folder.csv"), std::string::npos) << error;
  EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_EQ(Get(dir_ / "folder.csv" / "inside"), "x");
  EXPECT_EQ(Names(), std::vector<std::string>{"folder.csv"});

  // Here the parent folder is missing, so there is nowhere to put even a temporary.
  EXPECT_FALSE(WriteFileAtomically(dir_ / "no-such-folder" / "master.csv", kBytes, &error));
  EXPECT_NE(error.find("no-such-folder/master.csv"), std::string::npos) << error;
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST_F(FileIOTest, FailureInTheMiddleOfTheWriteKeepsTheOldFile) {
  const fs::path path = dir_ / "master.csv";
  Put(path, "old contents");

  std::string error;
  bool written;
  {
    // The inner block ends the limit before the checks run. The 100000 bytes pass the limit of
    // 1000 in mid-write, and "File too large" is the system's text for that error.
    test::FileSizeLimit fullDisk(1000);
    written = WriteFileAtomically(path, std::string(100000, 'x'), &error);
  }

  EXPECT_FALSE(written);
  EXPECT_NE(error.find("File too large"), std::string::npos) << error;
  EXPECT_EQ(Get(path), "old contents");
  EXPECT_EQ(Names(), std::vector<std::string>{"master.csv"});
}

TEST_F(FileIOTest, WritesPiecesInOrderAndAFailedPieceKeepsTheOldFile) {
  const fs::path path = dir_ / "master.csv";
  const std::vector<std::string> pieces = {"first,", "second,", std::string(5000, 'x')};
  std::size_t next = 0;
  // Builds a source that hands out one piece per call and ends with an empty view, so a piece may
  // not itself be empty. All sources share next, which is reset here; only the latest one may be
  // in use, and the list must outlive it.
  const auto piecesOf = [&](const std::vector<std::string>& list) {
    next = 0;
    return [&list, &next]() -> std::string_view {
      return next < list.size() ? std::string_view(list[next++]) : std::string_view();
    };
  };
  ASSERT_TRUE(WriteFileAtomically(path, piecesOf(pieces)));
  EXPECT_EQ(Get(path), "first,second," + std::string(5000, 'x'));

  std::string error;
  bool written;
  {
    // The first two pieces take 6 + 7 = 13 bytes and fit; the 5000 bytes of the third do not.
    test::FileSizeLimit fullDisk(1000);  // the third piece goes beyond it
    written = WriteFileAtomically(path, piecesOf(pieces), &error);
  }
  EXPECT_FALSE(written);
  EXPECT_NE(error.find("File too large"), std::string::npos) << error;
  EXPECT_EQ(Get(path), "first,second," + std::string(5000, 'x'));
  EXPECT_EQ(Names(), std::vector<std::string>{"master.csv"});
}

TEST_F(FileIOTest, CreatesANewFileWholeAndNeverOverAnExistingName) {
  const fs::path path = dir_ / "HKEY_LOCAL_MACHINE.reg.corrupt";
  // CreateExclusive returns an error code, so false means success.
  EXPECT_FALSE(CreateExclusive(path, kBytes));
  EXPECT_EQ(Get(path), kBytes);

  EXPECT_EQ(CreateExclusive(path, "second"), std::errc::file_exists);
  EXPECT_EQ(Get(path), kBytes);
  EXPECT_EQ(Names(), std::vector<std::string>{"HKEY_LOCAL_MACHINE.reg.corrupt"});

  EXPECT_EQ(CreateExclusive(dir_ / "no-such-folder" / "copy", "x"),
            std::errc::no_such_file_or_directory);
}

TEST_F(FileIOTest, ExclusiveCreateRefusesASymbolicLinkByThatName) {
  // A link planted where a new file is to go must not lead the bytes
  // elsewhere, whether it names a file or nothing yet.
  Put(dir_ / "victim", "keep");
  fs::create_symlink(dir_ / "victim", dir_ / "to-file");
  fs::create_symlink(dir_ / "not-yet", dir_ / "dangling");
  // The dangling link is the harder case: a check that follows links would report that nothing
  // exists there, and a create that follows them would then make "not-yet".
  for (const char* name : {"to-file", "dangling"}) {
    EXPECT_EQ(CreateExclusive(dir_ / name, "planted"), std::errc::file_exists) << name;
    EXPECT_TRUE(fs::is_symlink(dir_ / name)) << name;
  }
  EXPECT_EQ(Get(dir_ / "victim"), "keep");
  EXPECT_FALSE(fs::exists(dir_ / "not-yet"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"dangling", "to-file", "victim"}));
}

TEST_F(FileIOTest, ExclusiveCreateThatFailsPartWayLeavesNothing) {
  std::error_code error;
  {
    test::FileSizeLimit fullDisk(1000);
    error = CreateExclusive(dir_ / "copy", std::string(100000, 'x'));
  }
  EXPECT_EQ(error, std::errc::file_too_large);
  // The partial file must be removed, or a later attempt under the same name would be refused as
  // already existing.
  EXPECT_TRUE(Names().empty());
}

TEST_F(FileIOTest, ExclusiveCreateInAFolderTakesOnlyAPlainName) {
  // Names are looked up relative to this descriptor, and O_DIRECTORY makes the open fail on
  // anything but a directory.
  const UniqueFd folder(::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(folder.valid());
  // A name with a slash or ".." could reach beyond the folder, so such names are turned down as
  // invalid arguments.
  for (const char* name : {"", ".", "..", "sub/name"})
    EXPECT_EQ(CreateExclusiveAt(folder.get(), name, "x"), std::errc::invalid_argument) << name;
  EXPECT_FALSE(CreateExclusiveAt(folder.get(), "Ormelda.lnk", "\"\\VantrelCE.exe\"", 0600));
  EXPECT_EQ(Get(dir_ / "Ormelda.lnk"), "\"\\VantrelCE.exe\"");
  EXPECT_EQ(fs::status(dir_ / "Ormelda.lnk").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

// A chain is followed to its end: second leads to first and that to hive.reg. A dangling link
// comes back as the path that was passed in, and so does a path that is no link. The expected
// value of the chain is canonical because the temporary directory may itself lie behind a link.
TEST_F(FileIOTest, ResolvesALinkToTheFileItNames) {
  fs::create_directory(dir_ / "real");
  Put(dir_ / "real" / "hive.reg", "x");
  fs::create_symlink(dir_ / "real" / "hive.reg", dir_ / "first");
  fs::create_symlink("first", dir_ / "second");
  fs::create_symlink("nowhere", dir_ / "dangling");
  EXPECT_EQ(ResolveLink(dir_ / "second"), fs::canonical(dir_ / "real" / "hive.reg"));
  EXPECT_EQ(ResolveLink(dir_ / "dangling"), dir_ / "dangling");
  EXPECT_EQ(ResolveLink(dir_ / "real" / "hive.reg"), dir_ / "real" / "hive.reg");
}

TEST_F(FileIOTest, OpeningInAFolderRefusesALinkAndTellsWhatAFileIs) {
  Put(dir_ / "plain", kBytes);
  fs::create_symlink("plain", dir_ / "link");
  fs::create_hard_link(dir_ / "plain", dir_ / "second-name");
  fs::create_directory(dir_ / "folder");
  const UniqueFd folder(::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(folder.valid());

  const InputFile link = InputFile::OpenInFolder(folder.get(), "link");
  EXPECT_FALSE(link.IsOpen());
  // ELOOP is what an open that does not follow links reports for a link, which lets callers tell
  // it from a missing file.
  EXPECT_EQ(link.Error(), ELOOP);
  EXPECT_EQ(InputFile::OpenInFolder(folder.get(), "missing").Error(), ENOENT);

  InputFile plain = InputFile::OpenInFolder(folder.get(), "plain");
  ASSERT_TRUE(plain.IsOpen());
  EXPECT_FALSE(plain.WrongKind());
  // Only hard links count; the symbolic link to the same file adds nothing.
  EXPECT_EQ(plain.LinkCount(), 2u);  // "plain" and "second-name"
  EXPECT_EQ(plain.Size(), kBytes.size());
  // Larger than the 14 bytes of the file, so one read takes everything and the next returns 0 for
  // the end.
  char buffer[64];
  EXPECT_EQ(plain.Read(buffer), static_cast<std::ptrdiff_t>(kBytes.size()));
  EXPECT_EQ(std::string(buffer, kBytes.size()), kBytes);
  EXPECT_EQ(plain.Read(buffer), 0);

  const InputFile other = InputFile::OpenInFolder(folder.get(), "folder");
  EXPECT_FALSE(other.IsOpen());
  // WrongKind tells an existing entry of an unsuitable type from an open that failed for another
  // reason.
  EXPECT_TRUE(other.WrongKind());
}

// Each kind is refused at once, whether opened by path (a link to a device is
// followed to it), in a folder or read whole; a regression hangs here until
// the test's timeout.
class OddFileTest : public FileIOTest, public testing::WithParamInterface<test::OddKind> {};

// All three ways of opening are tried on the same path. Afterwards a plain file takes its place,
// to show that the refusal belonged to the file's kind and not to its name.
TEST_P(OddFileTest, IsRefusedWithoutWaiting) {
  const fs::path path = dir_ / "jis_koushu.dat";
  test::MakeOddFile(path, GetParam());

  const InputFile byPath(path);
  EXPECT_FALSE(byPath.IsOpen());
  const UniqueFd folder(::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(folder.valid());
  EXPECT_FALSE(InputFile::OpenInFolder(folder.get(), "jis_koushu.dat").IsOpen());

  std::string error;
  EXPECT_EQ(ReadFile(path, &error), std::nullopt);
  EXPECT_NE(error.find("jis_koushu.dat"), std::string::npos) << error;
  if (GetParam() != test::OddKind::Socket) {  // a socket cannot even be opened
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  }

  // In its place, a file is read again.
  test::RemoveOddFile(path);
  Put(path, kBytes);
  EXPECT_EQ(ReadFile(path), kBytes);
}

TEST_P(OddFileTest, IsNotReplacedBySaving) {
  const fs::path path = dir_ / "jis_koushu.dat";
  test::MakeOddFile(path, GetParam());
  // status follows links, so for a link to a device this is the device's type. Comparing it after
  // the failed save shows that the entry was not swapped for a regular file.
  const fs::file_type kind = fs::status(path).type();

  std::string error;
  EXPECT_FALSE(WriteFileAtomically(path, kBytes, &error));
  EXPECT_NE(error.find("cannot save"), std::string::npos) << error;
  EXPECT_EQ(fs::status(path).type(), kind);
  EXPECT_EQ(Names(), std::vector<std::string>{"jis_koushu.dat"});  // no temporary left
}

// The generator puts the kind's name into the test name in place of an index; googletest requires
// these names to be unique.
INSTANTIATE_TEST_SUITE_P(Kinds, OddFileTest, testing::ValuesIn(test::kOddKinds),
                         [](const auto& info) { return test::OddKindName(info.param); });

}  // namespace
}  // namespace vantrel::file
