#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DeviceDatabases.h"
#include "platform/store/ObjectStore.h"

namespace vantrel {
struct MaterialRecord;
}

// The databases the desktop's setup writes onto the handheld and the handheld
// reads: their type ids, sort orders and record properties (their names and
// key layout are in engine/DeviceDatabases.h). The one definition that writer
// and readers share.
namespace vantrel::device {

// The grade database (kGradeDatabaseName): one record per grade, property 0
// the grade text.
inline constexpr std::uint32_t kGradeDatabaseType = 3;

// The material databases, one per grade (MaterialDatabaseName).
inline constexpr std::uint32_t kMaterialDatabaseType = 2;

// Property ids of a material record.
namespace MaterialProperty {
inline constexpr std::uint16_t ProductCode = 0;        // text
inline constexpr std::uint16_t Shape = 1;              // unsigned 16-bit
inline constexpr std::uint16_t WidthTenths = 2;        // unsigned 16-bit
inline constexpr std::uint16_t ThicknessTenths = 3;    // unsigned 16-bit
inline constexpr std::uint16_t WidthMajorKey = 4;      // unsigned 32-bit, sort order 1
inline constexpr std::uint16_t ThicknessMajorKey = 5;  // unsigned 32-bit, sort order 2
}  // namespace MaterialProperty
inline constexpr std::uint16_t kGradeProperty = 0;  // text, of a grade record

inline constexpr store::PropertyTag kWidthMajorKeyTag =
    store::MakeTag(MaterialProperty::WidthMajorKey, store::kTypeUint32);
inline constexpr store::PropertyTag kThicknessMajorKeyTag =
    store::MakeTag(MaterialProperty::ThicknessMajorKey, store::kTypeUint32);
inline constexpr std::array<store::SortOrder, 2> kMaterialSortOrders = {
    store::SortOrder{kWidthMajorKeyTag, 0}, store::SortOrder{kThicknessMajorKeyTag, 0}};

// The six properties of a material record, in the order they are written:
// dimensions in the tenths the desktop shows (RoundedTenths), keys by
// MajorKey. Texts are CP932 and become UTF-16.
std::vector<store::Property> MaterialProperties(const MaterialRecord& record);

// Whether the record's sizes fit the 16-bit fields of a material record: both
// in tenths from 0 to 65535 (0.0 to 6553.5 mm). Any other size would wrap and
// read back as a size the master never had; the setup leaves such records out.
bool FitsDeviceFormat(const MaterialRecord& record);

// The one property of a grade record.
std::vector<store::Property> GradeProperties(std::u16string grade);

// Whether a database of this name belongs to the material databases (the
// prefix anywhere in it), which a setup deletes before it writes them anew.
bool IsMaterialDatabaseName(std::u16string_view name);

}  // namespace vantrel::device
