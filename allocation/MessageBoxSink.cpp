/*
 * Turns an engine message into a single request with an Ok button; an icon other than Warning
 * falls to the error icon.
 */
#include "allocation/MessageBoxSink.h"

#include <string>

namespace vantrel {

void MessageBoxSink::Show(MessageIcon icon, std::string_view text) {
  const auto boxIcon = icon == MessageIcon::Warning ? MessageBoxRequest::Icon::Exclamation
                                                    : MessageBoxRequest::Icon::Error;
  messages_.Show(
      {std::string(text), boxIcon, MessageBoxRequest::Buttons::Ok, /*topmost=*/true, owner_, {}});
}

}  // namespace vantrel
