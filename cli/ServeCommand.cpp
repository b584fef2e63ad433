/*
 * Checks the command line, prepares the stock to serve, prints the addresses to reach it at and
 * then blocks in the server until it is stopped. Register ties the options to the members that Run
 * reads after parsing. In Run the stock, the API, the server and the signal waiter are built on
 * one another and torn down in reverse. The waiter's thread turns SIGINT or SIGTERM into a stop of
 * the server, and Run tells it when serving has ended.
 */
#include "cli/ServeCommand.h"

#include <pthread.h>
#include <signal.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "cli/HandheldApi.h"
#include "cli/HandheldServer.h"
#include "cli/ListenAddress.h"
#include "cli/PairingToken.h"
#include "cli/ServedStock.h"
#include "cli/TerminalQrCode.h"
#include "platform/link/DeviceRoot.h"
#include "platform/link/PlatformFiles.h"

namespace vantrel::cli {
namespace {

constexpr std::string_view kProgram = "vantrel-cli serve: ";

constexpr const char* kFooter = R"(
The web handheld: open the printed address in a browser. The API (JSON) is
GET /api/v1/grades, POST /api/v1/allocate, GET /api/v1/device and
GET /api/v1/products?code=CODE (the records of a scanned product code).

The device root is read as the handheld reads it, read-only; a setup made
while serving is seen from the next request on. --device-root defaults to
$VANTREL_DEVICE_ROOT.

Off the loopback (127.0.0.1, ::1) every API call needs the pairing token:
open the printed pairing address once in each browser, or send the header
"Authorization: Bearer TOKEN". Use --tls-cert and --tls-key with the shop's
certificate there. SIGINT or SIGTERM ends the server once the requests being
answered are done.
)";

// SIGINT and SIGTERM, held back from every thread while serving and taken by
// one waiting thread, which stops the server.
class StopOnSignal {
 public:
  explicit StopOnSignal(HandheldServer& server) {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGINT);
    sigaddset(&signals_, SIGTERM);
    // Threads started from here on inherit this mask, so the object must exist before the server
    // starts serving; a signal that comes before the sigwait stays pending for it.
    pthread_sigmask(SIG_BLOCK, &signals_, &previous_);
    waiter_ = std::thread([this, &server] {
      int signal = 0;
      sigwait(&signals_, &signal);
      // Serving is already over: this is the destructor's wake-up, or a signal too late to matter,
      // and it is not recorded.
      if (served_) return;
      received_ = signal;
      // A stop that comes before the server runs would be lost: it is
      // repeated until serving has ended.
      while (!served_) {
        server.Stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  }
  ~StopOnSignal() {
    // With no signal so far the waiter still sits in sigwait. `served_` is set before the SIGTERM
    // so that the thread takes it as a wake-up; the signal is blocked there, so it ends the wait
    // and not the process.
    if (received_ == 0) {
      served_ = true;
      pthread_kill(waiter_.native_handle(), SIGTERM);
    }
    served_ = true;
    waiter_.join();
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  void Served() { served_ = true; }
  int Received() const { return received_; }

 private:
  sigset_t signals_{}, previous_{};
  std::atomic<bool> served_ = false;
  std::atomic<int> received_ = 0;
  std::thread waiter_;
};

}  // namespace

CLI::App* ServeCommand::Register(CLI::App& program) {
  CLI::App* command = program.add_subcommand(
      "serve", "Serve the web handheld and its API from a device root or a master");
  command->footer(kFooter);
  CLI::Option* root = command
                          ->add_option("--device-root", deviceRoot_,
                                       "The device root to serve (default: $VANTREL_DEVICE_ROOT)")
                          ->option_text("DIR");
  // Only the two options exclude each other: with --master given, Run does not look at
  // $VANTREL_DEVICE_ROOT at all.
  command
      ->add_option("--master", master_,
                   "Serve a material master file directly (read and indexed once)")
      ->option_text("FILE")
      ->excludes(root);
  command
      ->add_option("--listen", listen_,
                   "Address and port to listen on (default 127.0.0.1:8080; port 0: any free)")
      ->option_text("ADDR:PORT");
  CLI::Option* cert =
      command->add_option("--tls-cert", tlsCert_, "Serve HTTPS with this PEM certificate chain")
          ->option_text("FILE");
  CLI::Option* key = command->add_option("--tls-key", tlsKey_, "The PEM private key of --tls-cert")
                         ->option_text("FILE");
  // Each needs the other, so parsing refuses a certificate or a key alone.
  cert->needs(key);
  key->needs(cert);
  return command;
}

int ServeCommand::Run(std::ostream& out, std::ostream& err) {
  const std::optional<ListenAddress> address = ReadListenAddress(listen_);
  if (!address) {
    err << kProgram << "--listen: '" << listen_ << "' is not ADDR:PORT\n";
    return ExitStatus::BadInput;
  }
  std::unique_ptr<ServedStock> stock;
  std::string source;
  if (!master_.empty()) {
    stock = ServeMasterFile(master_, err);
    if (!stock) return ExitStatus::BadInput;
    source = "master " + master_;
  } else {
    std::filesystem::path root = deviceRoot_;
    // The option wins over the environment; with neither, the root stays empty and is refused
    // below.
    if (root.empty()) root = link::DeviceRootFromEnvironment().value_or(root);
    if (root.empty()) {
      err << kProgram
          << "--device-root DIR (or $VANTREL_DEVICE_ROOT) or --master FILE is required\n";
      return ExitStatus::BadInput;
    }
    std::string error;
    if (!std::filesystem::is_directory(root)) {
      err << kProgram << "device root " << root.string() << ": no such folder\n";
      return ExitStatus::BadInput;
    }
    // The device's own files are read from its root, never through a link.
    if (!link::CheckPlatformFiles(root, &error)) {
      err << kProgram << "device root " << root.string() << ": " << error << '\n';
      return ExitStatus::BadInput;
    }
    // Opens no store yet: the requests do, so a store replaced later is picked up without a
    // restart.
    stock = ServeDeviceRoot(root);
    source = "device root " + root.string();
  }

  ServerOptions options;
  options.host = address->host;
  options.port = address->port;
  options.tlsCert = tlsCert_;
  options.tlsKey = tlsKey_;
  const bool loopback = IsLoopback(address->host);
  // On the loopback the token stays empty, and that also leaves out the pairing lines below.
  if (!loopback) {
    std::optional<std::string> token = NewPairingToken();
    if (!token) {
      err << kProgram << "cannot make a pairing token: the system gives no random bytes\n";
      return ExitStatus::BadInput;
    }
    options.token = std::move(*token);
  }

  HandheldApi api(*stock);
  HandheldServer server(api, options);
  // Declared last so that it is destroyed first: its thread uses the server and must be joined
  // before the server goes, also when Bind fails and Run returns early.
  StopOnSignal stop(server);
  std::string error;
  if (!server.Bind(error)) {
    err << kProgram << error << '\n';
    return ExitStatus::BadInput;
  }
  const std::string scheme = server.Tls() ? "https://" : "http://";
  const std::string port = ":" + std::to_string(server.Port());
  if (!loopback && !server.Tls()) {
    err << kProgram
        << "warning: serving without TLS off the loopback; the network can read the token "
           "and every answer (use --tls-cert and --tls-key)\n";
  }
  for (const std::string& host : ReachableHosts(address->host)) {
    out << "serving " << source << " on " << scheme << host << port << "/\n";
    if (!options.token.empty()) {
      const std::string pairing = scheme + host + port + "/pair?token=" + options.token;
      out << "pairing address: " << pairing << '\n';
      // A phone opens the address from its camera.
      if (const std::optional<std::string> code = TerminalQrCode(pairing)) out << *code;
    }
  }
  // Serve blocks, so addresses still in the buffer of a pipe or file would not be seen until the
  // end.
  out.flush();
  server.Serve();
  stop.Served();
  // 0 when serving ended without a signal, and then nothing is reported; the status is Success
  // either way.
  if (const int signal = stop.Received()) {
    err << kProgram << "stopped by " << (signal == SIGINT ? "SIGINT" : "SIGTERM") << '\n';
  }
  return ExitStatus::Success;
}

}  // namespace vantrel::cli
