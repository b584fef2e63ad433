#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/EngineHost.h"

namespace vantrel::test {

// Keeps every message an allocation shows.
class RecordingSink : public MessageSink {
 public:
  void Show(MessageIcon icon, std::string_view text) override { shown.emplace_back(icon, text); }
  std::vector<std::pair<MessageIcon, std::string>> shown;
};

}  // namespace vantrel::test
