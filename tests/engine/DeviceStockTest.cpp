#include "engine/DeviceStock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/CuttingPlan.h"

namespace vantrel {
namespace {

using Move = MaterialDatabase::Move;
using test::Request;

constexpr std::uint32_t kNoRecord = 25;

DeviceMaterial Stored(std::string code, std::uint16_t thicknessTenths, std::uint16_t widthTenths,
                      std::uint16_t shape = ShapeCode::Plate) {
  return {std::move(code),
          shape,
          widthTenths,
          thicknessTenths,
          widthTenths * 10000u + thicknessTenths,
          thicknessTenths * 10000u + widthTenths};
}

// A material database in memory with the store's seek semantics, counting
// what the scan does and failing where a test says.
class MemoryDatabase : public MaterialDatabase {
 public:
  explicit MemoryDatabase(std::vector<DeviceMaterial> records) : records_(std::move(records)) {
    std::stable_sort(records_.begin(), records_.end(), [](const auto& a, const auto& b) {
      return a.widthMajorKey < b.widthMajorKey;
    });
  }

  std::string name = "Shouhin_SS400 Database";
  int failReadAt = -1;  // the read (counted from 0) that fails
  int failSeekAt = -1;
  int failNextAt = -1;
  std::uint32_t failCode = 30;

  std::vector<std::string> read;  // product codes, in the order read
  int seeks = 0;
  int reads = 0;
  int nexts = 0;
  int closes = 0;

  bool Open(std::string_view wanted) override {
    last_ = wanted == name ? 0 : 2;
    position_ = 0;
    return last_ == 0;
  }
  Move SeekAtLeast(std::uint32_t key) override {
    if (seeks++ == failSeekAt) return Fail();
    const auto found = std::find_if(records_.begin(), records_.end(), [&](const DeviceMaterial& m) {
      return m.widthMajorKey >= key;
    });
    if (found == records_.end()) return NoRecord();
    position_ = static_cast<std::size_t>(found - records_.begin());
    return Move::Positioned;
  }
  Move Next() override {
    if (nexts++ == failNextAt) return Fail();
    if (position_ + 1 >= records_.size()) {
      position_ = records_.size();
      return NoRecord();
    }
    ++position_;
    return Move::Positioned;
  }
  bool Read(DeviceMaterial& material) override {
    if (reads++ == failReadAt || position_ >= records_.size()) {
      last_ = failCode;
      return false;
    }
    material = records_[position_];
    read.push_back(material.productCode);
    return true;
  }
  void Close() override { ++closes; }
  std::uint32_t LastError() const override { return last_; }

 private:
  Move Fail() {
    last_ = failCode;
    return Move::Failed;
  }
  Move NoRecord() {
    last_ = kNoRecord;
    return Move::NoRecord;
  }

  std::vector<DeviceMaterial> records_;
  std::size_t position_ = 0;
  std::uint32_t last_ = 0;
};

// An engine running against a memory database.
struct DeviceFixture {
  explicit DeviceFixture(std::vector<DeviceMaterial> records) : database(std::move(records)) {}

  // Only the straight single cut: one plan per run.
  void OnePlanOnly() {
    params.rotateWidthLength = 0;
    params.rotateThicknessLength = 0;
    params.rotateThicknessWidth = 0;
  }
  RunOutcome Run(const CutRequest& request) { return engine.Run(request, params, stock); }
  std::vector<std::string> RowCodes() const {
    std::vector<std::string> codes;
    for (const AllocationResult& row : engine.Rows()) codes.push_back(row.productCode);
    return codes;
  }

  MemoryDatabase database;
  test::RecordingSink sink;
  DeviceStock stock{database, sink};
  AllocationEngine engine{EngineWords::InUtf8(), sink};
  AllocationParams params;
};

TEST(DeviceStock, EmptyDatabaseCompletesWithoutRowsOrMessages) {
  DeviceFixture f({});
  EXPECT_EQ(f.Run(Request(20, 100, 200, 6)), RunOutcome::Completed);
  EXPECT_TRUE(f.engine.Rows().empty());
  EXPECT_TRUE(f.sink.shown.empty());
  EXPECT_EQ(f.database.reads, 0);
  EXPECT_EQ(f.database.closes, 1);
}

TEST(DeviceStock, RequestWiderThanEveryRecordSeeksOncePerPlanAndReadsNothing) {
  DeviceFixture f({Stored("A", 200, 500), Stored("B", 300, 800)});
  const CutRequest request = Request(600, 600, 600, 6);
  EXPECT_EQ(f.Run(request), RunOutcome::Completed);
  EXPECT_TRUE(f.engine.Rows().empty());
  EXPECT_TRUE(f.sink.shown.empty());
  EXPECT_EQ(f.database.reads, 0);
  EXPECT_EQ(f.database.seeks, static_cast<int>(GeneratePlans(request, f.params).size()));
}

// A 20 x 100 product with the 1.5 % tolerance starts at key 985 x 10000 + 197.
TEST(DeviceStock, SeeksPastTheTooThinPartOfAWidthGroup) {
  DeviceFixture f({
      Stored("below start width", 300, 984),
      Stored("below start thickness", 100, 985),
      Stored("start width, too narrow", 250, 985),  // 98.5 x 1.015 < 100
      Stored("too thin", 150, 990),
      Stored("too thin, skipped", 180, 990),
      Stored("fits", 200, 990),
      Stored("fits, wider", 200, 1000),
  });
  f.OnePlanOnly();
  EXPECT_EQ(f.Run(Request(20, 100, 200)), RunOutcome::Completed);
  EXPECT_EQ(f.database.read, (std::vector<std::string>{"start width, too narrow", "too thin",
                                                       "fits", "fits, wider"}));
  EXPECT_EQ(f.RowCodes(), (std::vector<std::string>{"fits", "fits, wider"}));
  // The rows show the stored tenths.
  EXPECT_EQ(f.engine.Rows()[0].materialText, "SS400 板 20.0x99.0");
}

TEST(DeviceStock, RecordsWithEqualKeysAreBothOffered) {
  DeviceFixture f({Stored("first", 203, 1005), Stored("second", 203, 1005)});
  f.OnePlanOnly();
  f.Run(Request(20, 100, 200));
  std::vector<std::string> codes = f.RowCodes();
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(f.engine.Rows()[0].materialText, "SS400 板 20.3x100.5");
}

// The device keeps no grades in its records and offers materials without a
// code, unlike the desktop.
TEST(DeviceStock, OffersEveryRecordOfTheDatabaseEvenWithoutCode) {
  DeviceFixture f({Stored("", 200, 1000)});
  f.OnePlanOnly();
  f.Run(Request(20, 100, 200));
  ASSERT_EQ(f.engine.Rows().size(), 1u);
  EXPECT_EQ(f.engine.Rows()[0].productCode, "");
}

struct FailureCase {
  const char* what;
  int MemoryDatabase::*failAt;
  int at;
  std::uint32_t code;
  const char* message;
};

TEST(DeviceStock, AStockFailureStopsTheRunWithItsMessage) {
  const FailureCase cases[] = {
      {"read in the middle", &MemoryDatabase::failReadAt, 3, 30,
       "Error 30 has occurred on reading the Database!"},
      {"first seek", &MemoryDatabase::failSeekAt, 0, 6,
       "Error 6 has occurred on seeking the Database!"},
      {"later seek", &MemoryDatabase::failSeekAt, 2, 1392,
       "Error 1392 has occurred on seeking the Database!"},
      {"move to the next record", &MemoryDatabase::failNextAt, 1, 31,
       "Error 31 has occurred on seeking the Database!"},
  };
  for (const FailureCase& c : cases) {
    std::vector<DeviceMaterial> records;
    for (int i = 0; i < 10; ++i) records.push_back(Stored("P" + std::to_string(i), 200, 1000));
    DeviceFixture f(records);
    f.database.*c.failAt = c.at;
    f.database.failCode = c.code;
    EXPECT_EQ(f.Run(Request(20, 100, 200, 6)), RunOutcome::Stopped) << c.what;
    EXPECT_TRUE(f.engine.Rows().empty()) << c.what;  // rows found before are not shown
    ASSERT_EQ(f.sink.shown.size(), 1u) << c.what;
    EXPECT_EQ(f.sink.shown[0].first, MessageIcon::Error) << c.what;
    EXPECT_EQ(f.sink.shown[0].second, c.message) << c.what;
    EXPECT_EQ(f.database.closes, 1) << c.what;
  }
}

TEST(DeviceStock, AMissingDatabaseEndsTheRunAndClearsEarlierRows) {
  DeviceFixture f({Stored("A", 200, 1000)});
  f.Run(Request(20, 100, 200));
  ASSERT_FALSE(f.engine.Rows().empty());

  CutRequest other = Request(20, 100, 200);
  other.grade = "S45C";
  EXPECT_EQ(f.Run(other), RunOutcome::Stopped);
  EXPECT_TRUE(f.engine.Rows().empty());
  ASSERT_EQ(f.sink.shown.size(), 1u);
  EXPECT_EQ(f.sink.shown[0].first, MessageIcon::Error);
  EXPECT_EQ(f.sink.shown[0].second, "Error 2 has occurred on openning the Shouhin_S45C Database!");
  EXPECT_EQ(f.database.closes, 1);  // only the first run's
}

// A size outside 0 to 6553.5 mm does not survive its 16-bit field, while the
// key keeps the full value: such records are never offered, and scanning past
// them ends.
TEST(DeviceStock, RecordsWhoseSizesDoNotFitTheirFieldsAreNotOffered) {
  DeviceMaterial negative = Stored("negative", 200, 0);  // -1.0 mm wide
  negative.widthTenths = static_cast<std::uint16_t>(-10);
  negative.widthMajorKey = static_cast<std::uint32_t>(-10 * 10000 + 200);
  DeviceMaterial huge = Stored("huge", 200, 0);  // 7000.0 mm wide
  huge.widthTenths = static_cast<std::uint16_t>(70000);
  huge.widthMajorKey = 70000u * 10000u + 200u;
  // 26843646.0 mm wide: 2^28 + 1004 tenths, 1004 in 16 bits, and 2^28 x 10000
  // is a multiple of 2^32, so its width-major key is that of a 100.4 mm width.
  const std::uint32_t wrapped = (1u << 28) + 1004u;
  DeviceMaterial reproduced = Stored("reproduced", 200, 1004);
  reproduced.thicknessMajorKey = 200u * 10000u + wrapped;
  ASSERT_EQ(reproduced.widthMajorKey, wrapped * 10000u + 200u);
  DeviceFixture f({negative, huge, reproduced, Stored("fits", 200, 1000)});
  EXPECT_EQ(f.Run(Request(20, 100, 200, 6)), RunOutcome::Completed);
  EXPECT_EQ(f.RowCodes(), std::vector<std::string>(f.engine.Rows().size(), "fits"));
  EXPECT_FALSE(f.engine.Rows().empty());
}

// Whatever the records hold, every plan reads each record at most once, so a
// run always ends.
TEST(DeviceStock, EveryPlanReadsEachRecordAtMostOnce) {
  std::mt19937 random(4);
  std::uniform_int_distribution<int> word(0, 0xFFFF);
  std::uniform_int_distribution<std::uint32_t> anyKey;
  for (int round = 0; round < 50; ++round) {
    std::vector<DeviceMaterial> records;
    for (int i = 0; i < 40; ++i) {
      DeviceMaterial m = Stored("R" + std::to_string(i), static_cast<std::uint16_t>(word(random)),
                                static_cast<std::uint16_t>(word(random) % 3000), 2 + i % 2);
      if (i % 3 == 0) m.widthMajorKey = anyKey(random);  // sizes that did not fit
      records.push_back(m);
    }
    DeviceFixture f(records);
    const CutRequest request = Request(static_cast<float>(word(random) % 500),
                                       static_cast<float>(word(random) % 500), 200, 6);
    if (round % 5 == 0) f.params.dimensionTolerance = -150.0f;  // a factor below zero
    EXPECT_EQ(f.Run(request), RunOutcome::Completed);
    const int plans = static_cast<int>(GeneratePlans(request, f.params).size());
    EXPECT_LE(f.database.reads, plans * static_cast<int>(records.size())) << round;
  }
}

// Stock of 1000 mm and more has keys beyond those of wider, thinner stock: a
// record too wide for the plan does not end the scan while such stock can
// still give a row (here through a thickness two-cut of up to 2000 mm).
TEST(DeviceStock, ThickStockBehindTooWideStockIsStillFound) {
  DeviceFixture f({
      Stored("too wide", 1000, 1035),            // key 10,351,000
      Stored("thickness two-cut", 11000, 1034),  // key 10,351,000: 1100.0 thick, 103.4 wide
  });
  f.OnePlanOnly();
  f.params.widthRemnantMax = 0.0f;  // 105.0 is the widest that gives a row
  f.params.thicknessRemnantMax = 2000.0f;
  EXPECT_EQ(f.Run(Request(100, 100, 200)), RunOutcome::Completed);
  EXPECT_EQ(f.RowCodes(), std::vector<std::string>{"thickness two-cut"});
}

// The rows of a run, in a fixed order: the device meets its stock in key
// order, the desktop in list order.
std::vector<std::string> SortedRows(const AllocationEngine& engine) {
  std::vector<std::string> rows;
  for (const AllocationResult& r : engine.Rows())
    rows.push_back(r.productCode + " " + r.materialText + " " + std::to_string(r.posture) + " " +
                   r.methodText);
  std::sort(rows.begin(), rows.end());
  return rows;
}

// A plate 1000.0 mm thick or more has keys among those of the next wider
// widths: 1005.0 x 99.9 (key 999 x 10000 + 10050) stands behind the too thin
// 0.5 x 100.0 (key 1000 x 10000 + 5). Passing the too-thin rest of the
// 100.0 group by one seek would jump over it; the desktop finds it.
TEST(DeviceStock, TooThinStockDoesNotHideThickNarrowerStockBehindIt) {
  DeviceFixture device({Stored("thin", 5, 1000), Stored("thick", 10050, 999)});
  device.OnePlanOnly();
  const CutRequest request = Request(1000, 99, 200);
  EXPECT_EQ(device.Run(request), RunOutcome::Completed);
  EXPECT_EQ(device.RowCodes(), std::vector<std::string>{"thick"});

  test::EngineFixture desktop;
  desktop.params = device.params;
  ASSERT_EQ(
      desktop.Run(request, {test::Material("thin", "SS400", ShapeCode::Plate, 0.5f, 100.0f),
                            test::Material("thick", "SS400", ShapeCode::Plate, 1005.0f, 99.9f)}),
      RunOutcome::Completed);
  EXPECT_EQ(SortedRows(device.engine), SortedRows(desktop.engine));
}

// The scan moves on by key past stock too thick or too wide to give a row;
// wherever it stops or jumps, a run gives the rows of the desktop's pass over
// the same materials. Stock of 1000 mm and more, whose keys reach into later
// width groups, and requests that use such stock are among the cases.
TEST(DeviceStock, GivesTheRowsOfAPassOverTheSameMaterials) {
  std::mt19937 random(12);
  auto tenths = [&](int low, int high) {
    return static_cast<std::uint16_t>(std::uniform_int_distribution<int>(low, high)(random));
  };
  int compared = 0;
  for (int round = 0; round < 60; ++round) {
    std::vector<DeviceMaterial> stored;
    std::vector<MaterialRecord> records;
    for (int i = 0; i < 80; ++i) {
      const std::uint16_t width = round % 4 == 0 ? tenths(100, 12000) : tenths(100, 2500);
      const std::uint16_t thickness = i % 9 == 0 ? tenths(9000, 20000) : tenths(50, 1500);
      const int shape = i % 5 == 0 ? ShapeCode::SquareBar : ShapeCode::Plate;
      const std::string code = "R" + std::to_string(i);
      stored.push_back(Stored(code, thickness, width, static_cast<std::uint16_t>(shape)));
      records.push_back(test::Material(code, "SS400", shape, static_cast<float>(thickness * 0.1),
                                       static_cast<float>(width * 0.1)));
    }
    const bool thick = round % 3 == 0;
    const CutRequest request =
        test::Request(thick ? 950.0f + tenths(0, 1000) * 0.1f : 5.0f + tenths(0, 1500) * 0.1f,
                      10.0f + tenths(0, 2000) * 0.1f, 200, 6);

    DeviceFixture device(stored);
    test::EngineFixture desktop;
    ASSERT_EQ(device.Run(request), RunOutcome::Completed) << round;
    ASSERT_EQ(desktop.Run(request, records), RunOutcome::Completed) << round;
    EXPECT_EQ(SortedRows(device.engine), SortedRows(desktop.engine)) << round;
    if (!desktop.engine.Rows().empty()) ++compared;
  }
  EXPECT_GT(compared, 20);  // the cases do give rows to compare
}

// Stock packed into a few neighbouring widths, thin and 1000 mm thick or more
// mixed, so that keys of one width group interleave with those of the next
// six; margins and remnant limits vary so that thick stock can give rows (or
// cannot). Every run gives the rows of the desktop's pass.
TEST(DeviceStock, InterleavedWidthGroupsGiveTheRowsOfAPass) {
  std::mt19937 random(29);
  auto between = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  int compared = 0;
  for (int round = 0; round < 300; ++round) {
    const int widest = between(500, 1500);
    std::vector<DeviceMaterial> stored;
    std::vector<MaterialRecord> records;
    for (int i = 0; i < 40; ++i) {
      const auto width = static_cast<std::uint16_t>(widest - between(0, 8));
      const auto thickness = static_cast<std::uint16_t>(
          i % 2 == 0 ? between(1, 2000) : between(9000, 12000 + between(0, 1) * 40000));
      const int shape = i % 7 == 0 ? ShapeCode::SquareBar : ShapeCode::Plate;
      const std::string code = "R" + std::to_string(i);
      stored.push_back(Stored(code, thickness, width, static_cast<std::uint16_t>(shape)));
      records.push_back(test::Material(code, "SS400", shape, static_cast<float>(thickness * 0.1),
                                       static_cast<float>(width * 0.1)));
    }
    AllocationParams params;
    params.thicknessRemnantMax = static_cast<float>(between(0, 1) ? 50 : between(0, 5000));
    params.widthRemnantMax = static_cast<float>(between(0, 200));
    params.dimensionTolerance = static_cast<float>(between(0, 50)) * 0.1f;
    const CutRequest request =
        test::Request(static_cast<float>(between(1, 12000)) * 0.1f,
                      static_cast<float>(widest - between(0, 40)) * 0.1f, 200, between(1, 4));
    DeviceFixture device(stored);
    device.params = params;
    test::EngineFixture desktop;
    desktop.params = params;
    ASSERT_EQ(device.Run(request), RunOutcome::Completed) << round;
    ASSERT_EQ(desktop.Run(request, records), RunOutcome::Completed) << round;
    EXPECT_EQ(SortedRows(device.engine), SortedRows(desktop.engine)) << round;
    if (!desktop.engine.Rows().empty()) ++compared;
  }
  EXPECT_GT(compared, 100);  // the cases do give rows to compare
}

}  // namespace
}  // namespace vantrel
