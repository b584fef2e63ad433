#pragma once

#include <optional>

#include "engine/EngineHost.h"

namespace vantrel {

// The engine's words in CP932, the desktop's encoding, so that the rows of a
// run over a master come out in one encoding; nullopt if a word cannot be
// converted.
std::optional<EngineWords> Cp932EngineWords();

}  // namespace vantrel
