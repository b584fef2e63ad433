#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/text/Cp932.h"

namespace vantrel {

// The desktop's CP932 texts where they are shown: a broken byte shows as a mark.
inline QString FromCp932(std::string_view cp932) {
  return QString::fromStdString(text::Cp932ToUtf8Lossy(cp932));
}

// A typed text in CP932. A character the code page lacks cannot be part of any
// stored text, so it becomes "?", as the old code page conversion left it.
std::string ToCp932(const QString& typed);

}  // namespace vantrel
