#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace vantrel::cli {

class HandheldApi;

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8080;  // 0: any free port
  // Both set: HTTPS with this certificate chain and key (PEM files).
  std::string tlsCert;
  std::string tlsKey;
  // Set: every API call must carry it (cookie or bearer header).
  std::string token;
  // Connections served at once, and accepted ones waiting for a thread.
  std::size_t threads = 8;
  std::size_t waitingConnections = 64;
};

// The web handheld's HTTP server over the API: its routes, the pairing, the
// bounds on every request and the headers of every answer. Only this file's
// implementation knows the HTTP library.
class HandheldServer {
 public:
  HandheldServer(HandheldApi& api, ServerOptions options);
  ~HandheldServer();
  HandheldServer(const HandheldServer&) = delete;
  HandheldServer& operator=(const HandheldServer&) = delete;

  // Listens on the address; false with `error` set when it cannot (a bad
  // certificate or key, an address in use).
  bool Bind(std::string& error);
  // The port listened on, once bound.
  int Port() const { return port_; }
  bool Tls() const { return !options_.tlsCert.empty(); }

  // Serves until Stop(); the requests being answered are finished first.
  void Serve();
  // May be called from any thread.
  void Stop();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
  ServerOptions options_;
  int port_ = 0;
};

}  // namespace vantrel::cli
