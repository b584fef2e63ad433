/*
 * Turns a listen address into a host and a port, tells whether a host is loopback, and lists the
 * hosts to put in a URL. Reading strips the brackets from an IPv6 host and ReachableHosts puts
 * them back, so in between the host is the bare form that IsLoopback compares.
 */
#include "cli/ListenAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <charconv>

namespace vantrel::cli {

std::optional<ListenAddress> ReadListenAddress(std::string_view text) {
  std::string_view host, port;
  if (text.starts_with('[')) {
    const std::size_t close = text.find("]:");
    if (close == std::string_view::npos) return std::nullopt;
    host = text.substr(1, close - 1);
    port = text.substr(close + 2);
    in6_addr address{};
    if (inet_pton(AF_INET6, std::string(host).c_str(), &address) != 1) return std::nullopt;
  } else {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    // A colon left in the host means IPv6 without brackets, where the port cannot be told apart:
    // "::1:80" splits into "::1" and "80" and is refused.
    if (host.empty() || host.find(':') != std::string_view::npos) return std::nullopt;
  }
  int number = -1;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
  // from_chars stops at the first character that is no digit, so the end is compared too: "80x"
  // would otherwise pass as 80. A number too large for int comes back as an error.
  if (port.empty() || error != std::errc() || end != port.data() + port.size() || number < 0 ||
      number > 65535) {
    return std::nullopt;
  }
  return ListenAddress{std::string(host), number};
}

bool IsLoopback(std::string_view host) {
  if (host == "localhost" || host == "::1") return true;
  in_addr address{};
  if (inet_pton(AF_INET, std::string(host).c_str(), &address) != 1) return false;
  return (ntohl(address.s_addr) >> 24) == 127;
}

std::vector<std::string> ReachableHosts(const std::string& host) {
  const bool any4 = host == "0.0.0.0";
  const bool any6 = host == "::";
  if (!any4 && !any6) {
    return {host.find(':') != std::string::npos ? "[" + host + "]" : host};
  }
  std::vector<std::string> hosts;
  ifaddrs* list = nullptr;
  // On failure the list is empty, which a caller must expect for a wildcard host.
  if (getifaddrs(&list) != 0) return hosts;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    // An interface without an address has a null ifa_addr, so this test must come before the
    // family is read.
    if (!entry->ifa_addr || !(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK))
      continue;
    char text[INET6_ADDRSTRLEN] = {};
    if (entry->ifa_addr->sa_family == AF_INET) {
      const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
      inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
      hosts.emplace_back(text);
    } else if (any6 && entry->ifa_addr->sa_family == AF_INET6) {
      const auto* address = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
      // Link-local addresses work only together with an interface name, so they are of no use in a
      // plain URL.
      if (IN6_IS_ADDR_LINKLOCAL(&address->sin6_addr)) continue;
      inet_ntop(AF_INET6, &address->sin6_addr, text, sizeof text);
      hosts.push_back("[" + std::string(text) + "]");
    }
  }
  freeifaddrs(list);
  return hosts;
}

}  // namespace vantrel::cli
