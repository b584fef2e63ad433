// How a setup replaces the device's databases: all at once for every reader,
// never half when it dies, one setup at a time per device, and only with what
// the device can hold.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "device/DeviceFormat.h"
#include "engine/DeviceDatabases.h"
#include "platform/link/DeviceRoot.h"
#include "platform/link/DirectoryLink.h"
#include "support/SetupFixture.h"
#include "support/SetupLines.h"

namespace vantrel {
namespace {

using Lines = std::vector<std::string>;
using test::Plate;
using test::SetupFixture;

// The number of records of each material database, by grade.
using Counts = std::map<std::u16string, int>;

// A master of `count` plates spread over `grades`.
std::vector<MaterialRecord> Master(int count, const std::vector<std::string>& grades) {
  std::vector<MaterialRecord> records;
  for (int i = 0; i < count; ++i)
    records.push_back(test::Material("P-" + std::to_string(i), grades[i % grades.size()],
                                     ShapeCode::Plate, 10.0f + i % 50, 50.0f + i % 400));
  return records;
}

Counts CountsOf(const std::vector<MaterialRecord>& records) {
  Counts counts;
  for (const MaterialRecord& record : records) {
    const std::string_view grade = record.grade.view();
    ++counts[std::u16string(grade.begin(), grade.end())];
  }
  return counts;
}

// What a reader sees in one read: the grades of the grade database and the
// records of each grade's material database, read while the grade database
// stays open. Empty when the grade database cannot be read, a grade's
// database cannot be opened or a record cannot be read.
Counts ReadDevice(store::ObjectStore& store) {
  const store::DatabaseHandle grades =
      store.OpenDatabase(kGradeDatabaseName, nullptr, 0, store::ReadMode::Advance);
  if (grades == store::kInvalidHandle) return {};
  Counts counts;
  bool whole = true;
  std::vector<store::Property> record;
  while (whole && store.ReadRecord(grades, record)) {
    const std::u16string grade = record.at(0).text;
    const store::DatabaseHandle material = store.OpenDatabase(MaterialDatabaseName<char16_t>(grade),
                                                              nullptr, 0, store::ReadMode::Advance);
    if (material == store::kInvalidHandle) {
      whole = false;
      break;
    }
    int& count = counts[grade];
    while (store.ReadRecord(material, record)) ++count;
    whole = store.LastError() == store::error::kNoMoreItems;
    store.CloseDatabase(material);
  }
  store.CloseDatabase(grades);
  return whole ? counts : Counts{};
}

using SetupReplacement = SetupFixture;

// A reader during setups sees the databases of one setup or of the other,
// whole, every time it reads.
TEST_F(SetupReplacement, ReadersSeeTheOldOrTheNewDatabasesNeverPartOfThem) {
  const std::vector<MaterialRecord> a = Master(3000, {"SS400", "S45C"});
  const std::vector<MaterialRecord> b = Master(4000, {"SUS304", "SS400", "SPHC"});
  records_ = a;
  Run();
  ASSERT_TRUE(completed_);

  std::atomic<bool> done{false};
  std::vector<Counts> seen;
  std::thread reader([&] {
    store::StoreOptions options;
    options.readOnly = true;
    const auto store = store::OpenObjectStore(link::DeviceStoreFile(root_), options);
    if (!store) return;
    while (!done) seen.push_back(ReadDevice(*store));
  });
  for (int run = 0; run < 4; ++run) {
    records_ = run % 2 == 0 ? b : a;
    Run();
    EXPECT_TRUE(completed_);
  }
  done = true;
  reader.join();

  ASSERT_FALSE(seen.empty());
  const Counts countsA = CountsOf(a), countsB = CountsOf(b);
  for (std::size_t i = 0; i < seen.size(); ++i)
    ASSERT_TRUE(seen[i] == countsA || seen[i] == countsB)
        << "read " << i << " of " << seen.size() << " saw a partial set of " << seen[i].size()
        << " grades";
}

// A setup killed while it writes the records leaves the databases of the run
// before, readable.
TEST_F(SetupReplacement, AKilledSetupLeavesTheOldDatabases) {
  Run();
  ASSERT_TRUE(completed_);
  const auto before = Databases();

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test that failed
    records_ = Master(5000, {"SUS304", "SS400"});
    // Halfway through the records: say so and wait to be killed.
    recordCount_ = [&, calls = 0]() mutable -> std::size_t {
      if (++calls == 2500) {
        const char byte = 1;
        if (write(ready[1], &byte, 1) != 1) _exit(3);
        for (;;) pause();
      }
      return records_.size();
    };
    Run();
    _exit(2);  // never reached
  }
  close(ready[1]);
  char byte = 0;
  const bool halfway = read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(halfway) << "the setup did not get to its records";

  EXPECT_EQ(Databases(), before);
  // And the device takes the next setup.
  records_ = {Plate("Q-1", "SPHC")};
  Run();
  EXPECT_TRUE(completed_);
  EXPECT_EQ(Texts(std::u16string(kGradeDatabaseName)), std::vector<std::u16string>{u"SPHC"});
}

// Two setups of one device root at once: the second waits for the first, and
// the device ends with the databases of one of them, whole.
TEST_F(SetupReplacement, TwoSetupsOfOneDeviceRunOneAfterTheOther) {
  const std::vector<MaterialRecord> a = Master(3000, {"SS400", "S45C"});
  const std::vector<MaterialRecord> b = Master(2000, {"SUS304"});
  auto setup = [this](const std::vector<MaterialRecord>& records, Lines& lines) {
    link::LinkOptions options;
    options.root = root_;
    options.connectTimeout = std::chrono::seconds(30);
    options.pollInterval = std::chrono::milliseconds(5);
    const auto link = link::MakeDirectoryLink(options);
    SetupControls controls;
    ProgressLines progress;
    RunSetup(*link, {records, {}, builds_}, controls, progress);
    lines = progress.Lines();
  };
  Lines linesA, linesB;
  std::thread first([&] { setup(a, linesA); });
  std::thread second([&] { setup(b, linesB); });
  first.join();
  second.join();
  EXPECT_EQ(linesA.back(), "セットアップ完了.");
  EXPECT_EQ(linesB.back(), "セットアップ完了.");

  const auto store = store::OpenObjectStore(link::DeviceStoreFile(root_));
  ASSERT_NE(store, nullptr);
  const Counts seen = ReadDevice(*store);
  EXPECT_TRUE(seen == CountsOf(a) || seen == CountsOf(b));
  EXPECT_EQ(store->FindAllDatabases()->size(), seen.size() + 1);
}

// Sizes outside 0.0 to 6553.5 mm would wrap in their 16-bit fields: such
// records are left out and counted below the record step's line.
TEST_F(SetupReplacement, RecordsTheDeviceCannotHoldAreLeftOutAndCounted) {
  records_ = {
      test::Material("fits-0", "SS400", ShapeCode::Plate, 0.0f, 0.0f),
      test::Material("negative", "SS400", ShapeCode::Plate, 20.0f, -1.0f),
      test::Material("fits-max", "SS400", ShapeCode::Plate, 6553.5f, 6553.5f),
      test::Material("too-wide", "SS400", ShapeCode::Plate, 20.0f, 6553.6f),
      // 268436460 tenths: its width-major key is that of a 100.4 mm width.
      test::Material("wraps", "SS400", ShapeCode::Plate, 20.0f, 26843646.0f),
      test::Material("too-thick", "S45C", ShapeCode::Plate, 7000.0f, 20.0f),
  };
  EXPECT_EQ(Run(),
            test::Join({{test::kConnected},
                        test::kDatabaseSteps,
                        {"寸法が 0.0～6553.5 の範囲外のレコード 4 件を書き込みませんでした."},
                        test::kCompleted}));
  EXPECT_TRUE(completed_);
  EXPECT_EQ(Texts(u"Shouhin_SS400 Database"),
            (std::vector<std::u16string>{u"fits-0", u"fits-max"}));
  // A grade all of whose records are left out has neither database nor grade record.
  EXPECT_EQ(Texts(std::u16string(kGradeDatabaseName)), std::vector<std::u16string>{u"SS400"});
  EXPECT_FALSE(Databases().contains(u"Shouhin_S45C Database"));
}

// Grades that differ only in bytes that are not CP932 would share one
// database name, and one holding NUL has none: the run stops before it
// touches the device, naming the grade.
TEST_F(SetupReplacement, GradesTheDeviceCannotNameStopTheRunBeforeTheDevice) {
  Run();
  const auto before = Databases();
  const struct {
    std::vector<std::string> grades;
    std::string line;
  } cases[] = {
      {{"SS400", "A\xFD", "A\xFE"},
       "鋼種 \"A\\xFE\" と \"A\\xFD\" はデバイスで同じ名前になるため、書き込めません."},
      {{std::string("S\0C", 3)}, "鋼種 \"S\\x00C\" は NUL を含むため、デバイスに書き込めません."},
      {{"\x83\x41\xFF", "\x83\x41\xFD"},
       "鋼種 \"ア\\xFD\" と \"ア\\xFF\" はデバイスで同じ名前になるため、書き込めません."},
  };
  for (const auto& c : cases) {
    records_.clear();
    for (const std::string& grade : c.grades) records_.push_back(Plate("P", grade));
    bool connected = false;
    Link().beforeConnect = [&] { connected = true; };
    EXPECT_EQ(Run(), (Lines{c.line, "セットアップ失敗."}));
    EXPECT_FALSE(completed_);
    EXPECT_FALSE(connected);
    EXPECT_EQ(Databases(), before);
  }
  // Distinct grades with bytes that are not CP932 still go to the device.
  records_ = {Plate("P-1", "A\xFD"), Plate("P-2", "B\xFD")};
  Link().beforeConnect = nullptr;
  Run();
  EXPECT_TRUE(completed_);
  EXPECT_EQ(Texts(std::u16string(kGradeDatabaseName)),
            (std::vector<std::u16string>{u"A\uFFFD", u"B\uFFFD"}));
}

}  // namespace
}  // namespace vantrel
