#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/MaterialRecord.h"

namespace vantrel {

// Why the device cannot take the grades of `records`, naming the grade, or
// nullopt when it can. The device names a grade's material database after the
// grade's UTF-16 text, in which bytes that are not valid CP932 all read as
// U+FFFD: two grades that differ only in such bytes would need one database
// (and the handheld could not tell them apart), and a grade holding NUL gives
// no name at all. The setup checks this before it touches the device. UTF-8.
std::optional<std::string> CheckDeviceGrades(std::span<const MaterialRecord> records);

// A CP932 grade for a message, in UTF-8: what is valid CP932 as it reads,
// every other byte and every control character as \xNN.
std::string GradeForMessage(std::string_view cp932);

}  // namespace vantrel
