/*
 * Starts from the UTF-8 words and replaces squareBar, plate and the methods in place; one failed
 * conversion clears a shared flag, so a half-converted set is never returned.
 */
#include "allocation/Cp932EngineWords.h"

#include <string>

#include "platform/text/Cp932.h"

namespace vantrel {

std::optional<EngineWords> Cp932EngineWords() {
  EngineWords words = EngineWords::InUtf8();
  bool ok = true;
  auto convert = [&ok](std::string& word) {
    if (std::optional<std::string> cp932 = text::Utf8ToCp932(word)) {
      word = std::move(*cp932);
    } else {
      ok = false;
    }
  };
  convert(words.squareBar);
  convert(words.plate);
  for (std::string& method : words.methods) convert(method);
  if (!ok) return std::nullopt;
  return words;
}

}  // namespace vantrel
