#include "cli/HandheldServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "cli/AllocateBody.h"
#include "cli/HandheldApi.h"
#include "cli/PairingToken.h"
#include "cli/WebFiles.h"

namespace vantrel::cli {
namespace {

constexpr std::size_t kMaxHeaders = 64;
constexpr std::size_t kMaxHeaderBytes = 16 * 1024;
constexpr time_t kReadTimeoutSeconds = 5;
constexpr time_t kWriteTimeoutSeconds = 5;
constexpr time_t kKeepAliveSeconds = 2;
constexpr std::size_t kKeepAliveRequests = 100;
constexpr int kListenBacklog = 128;

// The connection queue of the server: a fixed number of threads, and while
// all are busy and `waiting` connections wait, the next accept waits too, so
// the server never holds more than threads + waiting connections.
class BoundedConnectionQueue : public httplib::TaskQueue {
 public:
  BoundedConnectionQueue(std::size_t threads, std::size_t waiting) : waiting_(waiting) {
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
  }

  void enqueue(std::function<void()> job) override {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [&] { return jobs_.size() < waiting_ || shutdown_; });
    jobs_.push_back(std::move(job));
    ready_.notify_one();
  }

  void shutdown() override {
    {
      std::lock_guard lock(mutex_);
      shutdown_ = true;
    }
    ready_.notify_all();
    room_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

 private:
  void Work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return !jobs_.empty() || shutdown_; });
        // Connections accepted before the end are still answered.
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      room_.notify_one();
      job();
    }
  }

  std::size_t waiting_;
  std::mutex mutex_;
  std::condition_variable ready_, room_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  bool shutdown_ = false;
};

void Answer(httplib::Response& response, const ApiAnswer& answer) {
  response.status = answer.status;
  response.set_content(answer.body, "application/json; charset=utf-8");
}

bool IsApiPath(std::string_view path) { return path.starts_with("/api/"); }

}  // namespace

class HandheldServer::Impl {
 public:
  Impl(HandheldApi& api, const ServerOptions& options) : api_(api), options_(options) {
    if (options.tlsCert.empty()) {
      server_ = std::make_unique<httplib::Server>();
    } else {
      server_ =
          std::make_unique<httplib::SSLServer>(options.tlsCert.c_str(), options.tlsKey.c_str());
    }
  }

  bool Valid() const { return server_->is_valid(); }

  // The library listens with a backlog of five: 50 devices connecting at once
  // would see their connections dropped and tried again a second later.
  void WidenBacklog() const {
    if (listening_ != INVALID_SOCKET) ::listen(listening_, kListenBacklog);
  }
  httplib::Server& Server() { return *server_; }

  void Configure() {
    httplib::Server& server = *server_;
    server.new_task_queue = [threads = options_.threads, waiting = options_.waitingConnections] {
      return new BoundedConnectionQueue(threads, waiting);
    };
    server.set_socket_options([this](socket_t socket) {
      httplib::default_socket_options(socket);
      listening_ = socket;
    });
    server.set_payload_max_length(kMaxRequestBody);
    server.set_read_timeout(kReadTimeoutSeconds);
    server.set_write_timeout(kWriteTimeoutSeconds);
    server.set_keep_alive_timeout(kKeepAliveSeconds);
    server.set_keep_alive_max_count(kKeepAliveRequests);
    // The page and the API come from this server only: no other origin may
    // frame, script or call it, and no answer is read as another type.
    server.set_default_headers({
        {"Content-Security-Policy",
         "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; "
         "connect-src 'self'; base-uri 'none'; form-action 'self'; frame-ancestors 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"X-Frame-Options", "DENY"},
        {"Referrer-Policy", "no-referrer"},
        {"Cache-Control", "no-store"},
    });
    server.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
          return Admit(request, response) ? httplib::Server::HandlerResponse::Unhandled
                                          : httplib::Server::HandlerResponse::Handled;
        });
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
      // The library's own refusals (too large, unknown path) get a JSON body.
      if (!response.body.empty()) return;
      std::string text = response.status == 404   ? "no such resource"
                         : response.status == 413 ? "the request body is too large"
                                                  : "the request cannot be served";
      Answer(response, ErrorAnswer(response.status, text));
    });
    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
          Answer(response, ErrorAnswer(500, "the server failed to answer"));
        });

    server.Get("/api/v1/grades", [this](const httplib::Request&, httplib::Response& response) {
      Answer(response, api_.Grades());
    });
    server.Get("/api/v1/products",
               [this](const httplib::Request& request, httplib::Response& response) {
                 Answer(response, api_.Products(request.get_param_value("code")));
               });
    server.Get("/api/v1/device", [this](const httplib::Request&, httplib::Response& response) {
      Answer(response, api_.Device());
    });
    server.Post("/api/v1/allocate",
                [this](const httplib::Request& request, httplib::Response& response) {
                  // A page of another site cannot send this type without
                  // asking first, which this server never allows.
                  const std::string type = request.get_header_value("Content-Type");
                  if (!std::string_view(type).starts_with("application/json")) {
                    Answer(response, ErrorAnswer(415, "the request body must be application/json"));
                    return;
                  }
                  Answer(response, api_.Allocate(request.body));
                });
    server.Get("/pair", [this](const httplib::Request& request, httplib::Response& response) {
      Pair(request, response);
    });
    // The page's files come from the program's own set, found by the exact
    // path; nothing else is served.
    server.Get(".*", [](const httplib::Request& request, httplib::Response& response) {
      const WebFile* file = IsApiPath(request.path) ? nullptr : FindWebFile(request.path);
      if (!file) {
        Answer(response, ErrorAnswer(404, "no such resource"));
        return;
      }
      response.set_content(std::string(file->bytes), std::string(file->type).c_str());
    });
  }

 private:
  // The bounds and the token every request meets before its route; false
  // after answering a request that goes no further.
  bool Admit(const httplib::Request& request, httplib::Response& response) {
    std::size_t headerBytes = 0;
    for (const auto& [name, value] : request.headers) headerBytes += name.size() + value.size();
    if (request.headers.size() > kMaxHeaders || headerBytes > kMaxHeaderBytes) {
      Answer(response, ErrorAnswer(431, "the request headers are too large"));
      return false;
    }
    if (options_.token.empty() || !IsApiPath(request.path)) return true;
    const std::string cookies = request.get_header_value("Cookie");
    std::string_view given = TokenInCookies(cookies);
    const std::string authorization = request.get_header_value("Authorization");
    if (given.empty() && std::string_view(authorization).starts_with("Bearer ")) {
      given = std::string_view(authorization).substr(7);
    }
    if (TokenMatches(options_.token, given)) return true;
    Answer(response, ErrorAnswer(401, "this browser is not paired: open the pairing address"));
    return false;
  }

  // The pairing address: a browser that opens it with the right token keeps
  // the token in a cookie that no script reads and no other site sends.
  void Pair(const httplib::Request& request, httplib::Response& response) {
    if (options_.token.empty()) {
      response.set_redirect("/", 303);
      return;
    }
    if (!TokenMatches(options_.token, request.get_param_value("token"))) {
      Answer(response, ErrorAnswer(401, "wrong pairing token"));
      return;
    }
    std::string cookie = std::string(kTokenCookie) + "=" + options_.token +
                         "; Path=/; HttpOnly; SameSite=Strict; Max-Age=31536000";
    if (!options_.tlsCert.empty()) cookie += "; Secure";
    response.set_header("Set-Cookie", cookie);
    response.set_redirect("/", 303);
  }

  HandheldApi& api_;
  const ServerOptions& options_;
  std::unique_ptr<httplib::Server> server_;
  socket_t listening_ = INVALID_SOCKET;
};

HandheldServer::HandheldServer(HandheldApi& api, ServerOptions options)
    : options_(std::move(options)) {
  impl_ = std::make_unique<Impl>(api, options_);
}

HandheldServer::~HandheldServer() = default;

bool HandheldServer::Bind(std::string& error) {
  if (!impl_->Valid()) {
    error =
        "cannot use the TLS certificate " + options_.tlsCert + " with the key " + options_.tlsKey;
    return false;
  }
  impl_->Configure();
  if (options_.port == 0) {
    port_ = impl_->Server().bind_to_any_port(options_.host);
  } else if (impl_->Server().bind_to_port(options_.host, options_.port)) {
    port_ = options_.port;
  }
  impl_->WidenBacklog();
  if (port_ <= 0) {
    port_ = 0;
    error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
    return false;
  }
  return true;
}

void HandheldServer::Serve() { impl_->Server().listen_after_bind(); }

void HandheldServer::Stop() { impl_->Server().stop(); }

}  // namespace vantrel::cli
