#pragma once

#include <string>
#include <vector>

#include "platform/registry/HiveFile.h"

namespace vantrel::registry {

// The file text for `keys`. Every name and text must be valid (IsValidKeyPath,
// IsValidValueName in HiveFile.h).
std::string FormatHive(const std::vector<HiveKey>& keys, Hive hive);

}  // namespace vantrel::registry
