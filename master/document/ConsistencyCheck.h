#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "engine/MaterialRecord.h"

namespace vantrel {

// The first pair of records that hold one product code twice, or one material
// (grade, shape and both dimensions) twice. Records without a code take no part.
struct DuplicatePair {
  enum class Kind { ProductCode, Material };
  std::size_t first;  // the smaller index; its row is the one pointed at
  std::size_t second;
  Kind kind;
};

// The pair with the smallest first index, and for it the smallest second index;
// for that pair a shared code counts before a shared material. Linear in the
// number of records.
std::optional<DuplicatePair> FindFirstDuplicate(std::span<const MaterialRecord> records);

// The message that reports the pair (UTF-8), built from the first record.
std::string DuplicateMessage(const MaterialRecord& first, DuplicatePair::Kind kind);

// Shown when no pair was found.
inline constexpr const char* kCheckCompletedMessage = "整合性のチェックが完了しました。";

// Asked by the handheld setup command while no check has confirmed the master.
inline constexpr const char* kSetupCheckQuestion =
    "整合性のチェックが完了していません。チェックを行いますか？";

}  // namespace vantrel
