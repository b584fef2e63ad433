#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/CuttingMethod.h"

namespace vantrel {

// The engine's own words, in the encoding of the host program, so that row texts
// are built without converting any record's text. Method texts hold "%d" where
// the division count goes.
struct EngineWords {
  std::string squareBar;
  std::string plate;
  std::array<std::string, kCuttingMethodCount> methods;  // by code, from 1

  // The words as UTF-8.
  static EngineWords InUtf8();
};

enum class MessageIcon { Warning, Error };

// Where the engine's messages go; the host shows them in a box kept on top.
// Texts are UTF-8.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void Show(MessageIcon icon, std::string_view text) = 0;
};

}  // namespace vantrel
