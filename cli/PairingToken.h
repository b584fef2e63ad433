#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel::cli {

// The cookie a paired browser keeps its token in.
inline constexpr std::string_view kTokenCookie = "vantrel_token";

// A fresh pairing token: 32 random bytes from the system, as 64 hex digits;
// nullopt when the system gives no random bytes.
std::optional<std::string> NewPairingToken();

// Whether `given` is the token, in a time that does not depend on where the
// two first differ.
bool TokenMatches(std::string_view token, std::string_view given);

// The value of the token cookie in a Cookie header, or empty.
std::string_view TokenInCookies(std::string_view cookieHeader);

}  // namespace vantrel::cli
