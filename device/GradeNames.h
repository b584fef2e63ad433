#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/ObjectStore.h"

namespace vantrel::device {

// The grade names of the grade database, in the order the setup wrote them,
// as UTF-8. nullopt when the database cannot be opened or read; `error` then
// holds the store's code (may be null). Records without a grade text are
// passed over.
std::optional<std::vector<std::string>> ReadGradeNames(store::ObjectStore& store,
                                                       std::uint32_t* error = nullptr);

}  // namespace vantrel::device
