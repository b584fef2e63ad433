#pragma once

#include "engine/EngineHost.h"

namespace vantrel {

// The engine's words in CP932, the desktop's encoding, so that the rows of a
// run over a master come out in one encoding. They are fixed bytes rather than
// a conversion at run time: the words never change, so no host is left with a
// failure it would have to answer by mixing encodings.
EngineWords Cp932EngineWords();

}  // namespace vantrel
