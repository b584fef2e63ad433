#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/HiveFile.h"

namespace vantrel::registry {

// The keys of a hive file, or nullopt when it is corrupt, with `error` set to
// a one-line reason starting with the line number.
std::optional<std::vector<HiveKey>> ParseHive(std::string_view bytes, Hive hive,
                                              std::string* error = nullptr);

}  // namespace vantrel::registry
