/*
 * Makes a random token, compares a presented one with it, and finds the one a browser sends back
 * among its cookies.
 */
#include "cli/PairingToken.h"

#include <sys/random.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace vantrel::cli {

std::optional<std::string> NewPairingToken() {
  std::array<std::uint8_t, 32> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    // getrandom may deliver fewer bytes than asked, so each call goes on where the last one
    // stopped.
    const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got <= 0) return std::nullopt;
    filled += static_cast<std::size_t>(got);
  }
  constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (const std::uint8_t byte : bytes) {
    // The high half goes first: 0xA7 becomes "a7".
    token += kHex[byte >> 4];
    token += kHex[byte & 0xF];
  }
  return token;
}

bool TokenMatches(std::string_view token, std::string_view given) {
  // Every byte of the token is compared, whatever `given` holds.
  std::uint8_t difference = token.size() == given.size() ? 0 : 1;
  // A shorter `given` is padded with NUL, and the length difference noted above makes a longer one
  // fail even when it starts with the token.
  for (std::size_t i = 0; i < token.size(); ++i) {
    const char other = i < given.size() ? given[i] : '\0';
    difference |= static_cast<std::uint8_t>(token[i] ^ other);
  }
  // An empty token matches nothing, not even an empty `given`.
  return !token.empty() && difference == 0;
}

// The result is a view into the header and lives no longer than it. The first cookie whose whole
// name matches wins.
std::string_view TokenInCookies(std::string_view cookieHeader) {
  std::size_t start = 0;
  while (start <= cookieHeader.size()) {
    std::size_t end = cookieHeader.find(';', start);
    if (end == std::string_view::npos) end = cookieHeader.size();
    std::string_view pair = cookieHeader.substr(start, end - start);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    const std::size_t equals = pair.find('=');
    if (equals != std::string_view::npos && pair.substr(0, equals) == kTokenCookie) {
      return pair.substr(equals + 1);
    }
    start = end + 1;
  }
  return {};
}

}  // namespace vantrel::cli
