/*
 * Runs the rules as an HTTP service on the loopback address. `main` fills `Options` from the
 * command line and hands them to `Serve`, which loads the game data, opens the storage, binds the
 * port and then blocks while the server's threads call one handler. That handler holds a mutex
 * whenever it touches the rules and lets go of it only for the slow digests. Exceptions thrown
 * while starting end up in `main`, which prints them and fails.
 */
#include <httplib.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <semaphore>
#include <thread>

#include "devservice/deadline_server.h"
#include "devservice/online_rules.h"
#include "devservice/router.h"
#include "devservice/service_data.h"
#include "platform/core/build_info.h"
#include "platform/core/files.h"
#include "platform/core/wall_clock.h"

namespace vornic {
namespace {

constexpr char kLoopback[] = "127.0.0.1";
// 1,048,576 bytes. The server also holds each connection to this limit, whatever form the body
// comes in.
constexpr size_t kMostBodyBytes = 1 << 20;
/// Bounded, because the pattern matcher recurses once for each character.
constexpr char kAnyPath[] = ".{1,512}";

/// What the command line asks for.
struct Options {
  int port = 8642;
  std::string dataFolder;
  std::string contentFolder = BuildInfo::ContentDir();
  std::string clockFile;
  bool cheapDigests = false;
};

// Binds the fields by reference: they are filled when the arguments are parsed, so `options` must
// outlive `app`'s parsing.
void Describe(CLI::App& app, Options& options) {
  app.add_option("--port", options.port, "Listen on this loopback port; 0 takes a free one")
      ->type_name("N")
      ->check(CLI::Range(0, 65535).description(""))
      ->capture_default_str();
  app.add_option("--data-dir", options.dataFolder, "Keep the players' data here")->type_name("DIR")->required();
  app.add_option("--content", options.contentFolder, "Read the game data from here")->type_name("DIR");
  app.add_option("--clock-file", options.clockFile, "For tests: read the time, in Unix seconds, from this file")
      ->type_name("FILE");
  app.add_flag("--cheap-digests", options.cheapDigests, "For tests: make password digests quick, and so weak");
}

/// Answers the port.
int Bind(httplib::Server& server, int port) {
  // The library's own choice would let a second service share the port.
  server.set_socket_options([](int socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // One call answers a port or -1, the other only whether it succeeded; both are brought to a port
  // or -1 here.
  const int bound = port == 0 ? server.bind_to_any_port(kLoopback) : server.bind_to_port(kLoopback, port) ? port : -1;
  if (bound < 0) throw std::runtime_error("cannot listen on port " + std::to_string(port));
  return bound;
}

/// Runs until a signal ends the process, which may come at any moment: each request is one transaction.
void Serve(const Options& options) {
  LoadGameData(options.contentFolder);
  Files::MakeFolder(options.dataFolder);
  // The folder must exist before the database file is opened in it. The storage is declared before
  // the rules that refer to it, and so outlives them.
  SqliteStorage storage(ServiceFileIn(options.dataFolder), OnlineRules::Schema());
  OnlineRules rules(storage, {.passwordCost = options.cheapDigests ? PasswordCost{8, 1} : PasswordCost()});

  std::mutex oneAtATime;
  // 16 hardware threads give 4 slots. With 2, or an unknown count of 0, the division gives 0 and
  // the maximum makes it 1.
  std::counting_semaphore<> digestSlots(std::max(1U, std::thread::hardware_concurrency() / 4));
  const auto handle = [&](const httplib::Request& request, httplib::Response& response) {
    // All but POST counts as Get, which takes in HEAD, since the library passes that to the Get
    // handlers too.
    const HttpRequest asked{request.method == "POST" ? HttpMethod::Post : HttpMethod::Get, request.target,
                            request.get_header_value("Authorization"), request.body};
    // Digests are slow on purpose, so they are made while the rules answer others, a few at a time to bound memory.
    PreparedDigest digest = [&] {
      // Held only until the lambda returns. Other requests may change the data before the lock is
      // taken again below.
      const std::scoped_lock lock(oneAtATime);
      return PrepareDigest(rules, asked);
    }();
    if (digest.IsAsked()) {
      digestSlots.acquire();
      digest.Work();
      digestSlots.release();
    }

    const std::scoped_lock lock(oneAtATime);
    // Read anew for each request, so a test can move the time while the service runs.
    if (!options.clockFile.empty()) WallClock::Set(std::stoll(Files::Read(options.clockFile).value()));
    rules.UsePreparedDigest(std::move(digest));
    const HttpAnswer answer = AnswerRequest(rules, asked);
    // Cleared so that a digest left unused cannot serve a later request.
    rules.UsePreparedDigest({});
    response.status = answer.status;
    response.set_content(answer.json, "application/json");
  };

  DeadlineServer server;
  server.Get(kAnyPath, handle).Post(kAnyPath, handle);
  server.set_payload_max_length(kMostBodyBytes).set_tcp_nodelay(true);
  // Bound before the address is printed, because port 0 is only then replaced by a real one.
  const int port = Bind(server, options.port);
  std::cout << "Serving at http://" << kLoopback << ':' << port << kServicePath << std::endl;
  if (!server.ListenAfterBind()) throw std::runtime_error("cannot accept connections");
}

}  // namespace
}  // namespace vornic

int main(int argc, char** argv) {
  try {
    vornic::Options options;
    CLI::App app("A stand-in for Vornic's web service, for development and tests.", "vornic-service");
    vornic::Describe(app, options);
    // Returns from `main` by itself after a bad argument or a call for help.
    CLI11_PARSE(app, argc, argv);
    vornic::Serve(options);
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    std::cerr << "vornic-service: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
}
