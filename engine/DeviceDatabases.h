#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The names and the key layout of the databases that the desktop's setup
// writes onto the handheld: the one definition that the writer, the device's
// readers and the engine's device stock share.
namespace vantrel {

// The grade database: one record per grade.
inline constexpr std::u16string_view kGradeDatabaseName = u"Koushu_combo Database";

// The material databases, one per grade: "Shouhin_%s Database".
inline constexpr std::string_view kMaterialDatabasePrefix = "Shouhin_";
inline constexpr std::string_view kMaterialDatabaseSuffix = " Database";

// The name of a grade's material database in the encoding of `grade` (the
// writer forms it in UTF-16, the reader in the host's encoding; the fixed
// parts are ASCII in both).
template <typename Char>
std::basic_string<Char> MaterialDatabaseName(std::basic_string_view<Char> grade) {
  std::basic_string<Char> name(kMaterialDatabasePrefix.begin(), kMaterialDatabasePrefix.end());
  name.append(grade);
  name.append(kMaterialDatabaseSuffix.begin(), kMaterialDatabaseSuffix.end());
  return name;
}

// Material records are kept in the order of a 32-bit key: the tenths of the
// major dimension times 10000 plus the tenths of the minor one, formed from the
// full tenths modulo 2^32. The width-major key (width first) is the order the
// stock search seeks in; the thickness-major key is the second sort order.
inline constexpr std::uint32_t kMajorKeyWeight = 10000;

constexpr std::uint32_t MajorKey(std::int32_t majorTenths, std::int32_t minorTenths) {
  return static_cast<std::uint32_t>(majorTenths) * kMajorKeyWeight +
         static_cast<std::uint32_t>(minorTenths);
}

}  // namespace vantrel
