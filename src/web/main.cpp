// torvanex-web: serves TORVANEX to web browsers, one game in a pseudo-terminal per player.
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "seam/exit_status.hpp"
#include "web/asio.hpp"
#include "web/ceilings.hpp"
#include "web/options.hpp"
#include "web/server.hpp"

namespace {

using namespace torvanex::web;
using torvanex::exit_success;
namespace fs = std::filesystem;

constexpr int exit_cannot_serve = 1;  // the address, the game or the page is not to be had

// The folder this program was started from.
fs::path program_folder() { return fs::canonical("/proc/self/exe").parent_path(); }

// Where players' directories go when --data does not say.
fs::path default_data() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/')
    return fs::path(data) / "torvanex-web";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/')
    return fs::path(home) / ".local" / "share" / "torvanex-web";
  return "torvanex-web-data";
}

// Each game holds a few descriptors: the soft limit goes up to the hard one.
void allow_all_descriptors() {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
}

// Fills in the defaults and makes every path absolute; false after saying what is wrong.
bool settle_paths(ServerOptions& options, const fs::path& folder) {
  if (options.data.empty()) options.data = default_data();
  if (options.game.empty()) options.game = folder / "torvanex";
  options.data = fs::absolute(options.data);
  options.game = fs::absolute(options.game);
  if (::access(options.game.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "torvanex-web: no game to run at %s (see --game)\n", options.game.c_str());
    return false;
  }
  return true;
}

// Runs the server until it has drained; an error escaping a handler ends only that handler.
void serve(asio::io_context& io) {
  for (;;) {
    try {
      io.run();
      return;
    } catch (const std::exception& error) {
      std::fprintf(stderr, "torvanex-web: %s\n", error.what());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  torvanex::Result<ServerOptions, int> parsed = parse_server_options(argc, argv);
  if (!parsed) return parsed.why();  // --help, --version or a command line refused
  ServerOptions& options = *parsed;
  std::signal(SIGPIPE, SIG_IGN);
  allow_all_descriptors();
  try {
    const fs::path folder = program_folder();
    if (!settle_paths(options, folder) || !fit_games_to_limits(options)) return exit_cannot_serve;
    asio::io_context io(1);
    Server server(io, options, folder);
    server.start();
    const std::string host =
        options.host.find(':') == std::string::npos ? options.host : "[" + options.host + "]";
    std::printf("Serving TORVANEX at http://%s:%u/\n", host.c_str(), server.port());
    std::fflush(stdout);
    serve(io);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "torvanex-web: %s\n", error.what());
    return exit_cannot_serve;
  }
  return exit_success;
}
