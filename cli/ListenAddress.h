#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::cli {

// An address to listen on: "HOST:PORT", "[IPv6]:PORT".
struct ListenAddress {
  std::string host;
  int port = 0;
};

// nullopt unless the text is a host (name, IPv4 or bracketed IPv6) and a port
// of 0 to 65535.
std::optional<ListenAddress> ReadListenAddress(std::string_view text);

// Whether only this machine reaches the host: 127.0.0.0/8, ::1, localhost.
bool IsLoopback(std::string_view host);

// The addresses under which others reach the host: itself, or for a
// wildcard (0.0.0.0, ::) this machine's non-loopback addresses; written for a
// URL (IPv6 in brackets).
std::vector<std::string> ReachableHosts(const std::string& host);

}  // namespace vantrel::cli
