// What the handheld setup writes into the device store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/StoreMaterialDatabase.h"
#include "engine/DeviceStock.h"
#include "engine/MaterialDatabase.h"
#include "platform/link/DeviceRoot.h"
#include "support/SetupFixture.h"

namespace vantrel {
namespace {

using store::Property;
using test::Material;
using test::Plate;
using Strings = std::vector<std::u16string>;

const std::u16string kGradeDatabase = u"Koushu_combo Database";

// Adds lookups by database name to the setup fixture. A test fills records_, calls Run and then
// examines the store file that the setup left below root_.
class DeviceDatabaseWriter : public test::SetupFixture {
 protected:
  // The tests expect these names in ascending order, not in the order of the grades in the list.
  std::vector<std::u16string> Names() {
    std::vector<std::u16string> names;
    for (const auto& [name, records] : Databases()) names.push_back(name);
    return names;
  }

  // Returns a pointer into infos_, or null when no database has that name. Each call refills
  // infos_, so a pointer from an earlier call must not be used afterwards; finish with one before
  // asking for the next.
  const store::DatabaseInfo* Info(const std::u16string& name) {
    const auto store = store::OpenObjectStore(link::DeviceStoreFile(root_));
    infos_ = store->FindAllDatabases().value_or(std::vector<store::DatabaseInfo>{});
    for (const store::DatabaseInfo& info : infos_)
      if (info.name == name) return &info;
    return nullptr;
  }

  std::vector<store::DatabaseInfo> infos_;
};

TEST_F(DeviceDatabaseWriter, OneGradeRecordAndOneDatabasePerGradeInListOrder) {
  records_ = {Material("A", "SS400", ShapeCode::Plate, 12.0f, 50.5f),
              Material("B", "S45C", ShapeCode::Plate, 20.3f, 4.6f),
              Material("C", "SS400", ShapeCode::SquareBar, 30.0f, 40.0f)};
  Run();
  ASSERT_TRUE(completed_);
  EXPECT_EQ(Names(),
            (Strings{kGradeDatabase, u"Shouhin_S45C Database", u"Shouhin_SS400 Database"}));
  EXPECT_EQ(Texts(kGradeDatabase), (Strings{u"SS400", u"S45C"}));
  EXPECT_EQ(Databases()[kGradeDatabase][0], (std::vector<Property>{Property::Text(0, u"SS400")}));
  const auto materials = Databases()[u"Shouhin_SS400 Database"];
  ASSERT_EQ(materials.size(), 2u);
  // Sizes are stored in tenths: width 50.5 gives 505 and thickness 12 gives 120. The last two
  // properties join both sizes into one number, 505 * 10000 + 120 = 5050120 and 120 * 10000 + 505
  // = 1200505, so sorting by one of them sorts by width and then thickness, or the reverse.
  EXPECT_EQ(materials[0], (std::vector<Property>{Property::Text(0, u"A"), Property::Uint16(1, 3),
                                                 Property::Uint16(2, 505), Property::Uint16(3, 120),
                                                 Property::Uint32(4, 505 * 10000 + 120),
                                                 Property::Uint32(5, 120 * 10000 + 505)}));
  EXPECT_EQ(materials[1][0].text, u"C");
  // Tenths as the desktop shows them: 20.3 and 4.6, not 20.2 and 4.5.
  const auto s45c = Databases()[u"Shouhin_S45C Database"];
  ASSERT_EQ(s45c.size(), 1u);
  // As floats, 4.6 is about 4.5999999 and 20.3 about 20.2999992, so cutting off the digits after
  // the tenths instead of rounding would give 45 and 202.
  EXPECT_EQ(s45c[0][2].number, 46u);
  EXPECT_EQ(s45c[0][3].number, 203u);

  const store::DatabaseInfo* grade = Info(kGradeDatabase);
  ASSERT_TRUE(grade);
  EXPECT_EQ(grade->type, 3u);
  EXPECT_TRUE(grade->sortOrders.empty());
  const store::DatabaseInfo* material = Info(u"Shouhin_SS400 Database");
  ASSERT_TRUE(material);
  EXPECT_EQ(material->type, 2u);
  // The upper halves of the two numbers, 4 and 5, match the ids of the joined size properties.
  EXPECT_EQ(material->sortOrders, (std::vector<store::SortOrder>{{0x40013, 0}, {0x50013, 0}}));
}

TEST_F(DeviceDatabaseWriter, GradesAreComparedWhole) {
  records_ = {Plate("A", "SS4000"), Plate("B", "SS400"), Plate("C", ""), Plate("D", "ss400")};
  Run();
  // Grades appear in the order of first use. SS400 is not taken for the start of SS4000, case
  // counts, and the empty grade gets a database of its own.
  EXPECT_EQ(Texts(kGradeDatabase), (Strings{u"SS4000", u"SS400", u"", u"ss400"}));
  EXPECT_EQ(Texts(u"Shouhin_ Database"), Strings{u"C"});
}

TEST_F(DeviceDatabaseWriter, AnEmptyListLeavesAnEmptyGradeDatabase) {
  records_.clear();
  Run();
  ASSERT_TRUE(completed_);
  EXPECT_EQ(Names(), Strings{kGradeDatabase});
  EXPECT_TRUE(Databases()[kGradeDatabase].empty());
}

TEST_F(DeviceDatabaseWriter, EverySetupReplacesTheMaterialDatabases) {
  Run();
  // A database of another program with the mark in its name goes too; others stay.
  {
    // The block ends the use of this store before Run works on the same file.
    const auto store = store::OpenObjectStore(link::DeviceStoreFile(root_));
    ASSERT_NE(store->CreateDatabase(u"Other Shouhin_ list", 9, {}), 0u);
    ASSERT_NE(store->CreateDatabase(u"Other data", 9, {}), 0u);
  }
  records_ = {Plate("X", "SS400"), Plate("Y", "SUS304")};
  Run();
  ASSERT_TRUE(completed_);
  EXPECT_EQ(Names(), (Strings{kGradeDatabase, u"Other data", u"Shouhin_SS400 Database",
                              u"Shouhin_SUS304 Database"}));
  EXPECT_EQ(Texts(u"Shouhin_SS400 Database"), Strings{u"X"});
  EXPECT_EQ(Texts(kGradeDatabase), (Strings{u"SS400", u"SUS304"}));
}

// A grade of 16 bytes makes a name beyond the device's 31 characters; the
// handheld still finds the database the setup wrote.
TEST_F(DeviceDatabaseWriter, TheHandheldFindsTheDatabaseOfALongGrade) {
  // "Shouhin_" has 8 characters, the grade 16 and " Database" 9, together 33 and so two more than
  // 31.
  const std::string grade = "ABCDEFGHIJKLMNOP";
  records_ = {Plate("LONG", grade)};
  Run();
  ASSERT_TRUE(completed_);
  const auto store = store::OpenObjectStore(link::DeviceStoreFile(root_));
  device::StoreMaterialDatabase database(*store);
  // Opens by the full name built from the grade, so whatever is done to fit a long name must lead
  // the writing and the reading side to the same database.
  ASSERT_TRUE(database.Open(MaterialDatabaseName<char>(grade)));
  ASSERT_EQ(database.SeekAtLeast(0), MaterialDatabase::Move::Positioned);
  DeviceMaterial material;
  ASSERT_TRUE(database.Read(material));
  EXPECT_EQ(material.productCode, "LONG");
}

}  // namespace
}  // namespace vantrel
