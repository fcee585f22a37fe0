// The real server started for a test on 127.0.0.1 with a port of its own, and a small
// WebSocket client to talk to it; every wait has a deadline.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch_folder.hpp"
#include "web/asio.hpp"

namespace torvanex::web_testing {

namespace asio = web::asio;
namespace beast = web::beast;
namespace http = web::http;
namespace websocket = web::websocket;
using web::tcp;
using namespace std::chrono_literals;

// torvanex-web running with `options` and a fresh data folder (or `data`, which servers may
// share and the test keeps); ended by SIGTERM when dropped.
class ServerProcess {
 public:
  explicit ServerProcess(const std::vector<std::string>& options = {},
                         const std::string& data = "");
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  ~ServerProcess();

  unsigned short port() const { return port_; }
  pid_t pid() const { return pid_; }
  const std::string& data() const { return data_; }
  // The game processes the server has started and not yet reaped.
  std::vector<pid_t> children() const;
  // Sends SIGTERM and waits (at most `deadline`) for the exit status; -1 if it did not end.
  int stop(std::chrono::milliseconds deadline = 15s);
  // Kills the server with SIGKILL, and with `games` every game it runs at the same moment.
  void kill(bool games = false);
  // What the server has written on stderr so far.
  std::string log() const;
  // Whether the server's log says `text` within `deadline`: a game's end is logged once it is
  // reaped, which may come a moment after its player is told.
  bool log_says(const std::string& text, std::chrono::milliseconds deadline = 5s) const;

 private:
  testing_support::ScratchFolder folder_{"web"};
  pid_t pid_ = -1;
  unsigned short port_ = 0;
  std::string data_;
};

// The screen that a terminal of 80 x 24 shows once it has been sent `bytes` (the game's output
// to a page, which begins with a whole paint), as tmux shows it: every row, the cells in reverse
// video, and the cursor.
std::string screen_shown(const std::string& bytes);

// The status and headers (and body) of one plain HTTP request; status 0 if none came.
struct HttpReply {
  int status = 0;
  std::string set_cookie;
  std::string body;
};
HttpReply http_get(unsigned short port, const std::string& target, const std::string& cookie = "");

// Sends `bytes` on a fresh TCP connection, one at a time with `gap` between them when given,
// and returns whatever came back before the server closed (or `deadline` passed).
std::string raw_exchange(unsigned short port, const std::string& bytes,
                         std::chrono::milliseconds gap = 0ms,
                         std::chrono::milliseconds deadline = 5s, bool* closed_early = nullptr);

// A TCP connection to 127.0.0.1:`port` that sends nothing (-1 if it cannot connect), and
// whether the server closes such a connection within `deadline`.
int open_silent_connection(unsigned short port);
bool closed_within(int fd, std::chrono::milliseconds deadline);

// Sends `bytes` on a fresh TCP connection: whether the server then closes it within `deadline`,
// whatever it answers first.
bool ends_connection(unsigned short port, const std::string& bytes,
                     std::chrono::milliseconds deadline = 5s);

struct Message {
  bool text = false;
  std::string bytes;
};

class Client {
 public:
  // The Origin a page of the server itself sends.
  static std::string own_origin(unsigned short port);

  // Opens /play with `cookie` (a whole Cookie header value, or none) from a page of the server
  // or `origin`, bound to `source` (another loopback address) when given. False when the
  // handshake is refused.
  bool open(unsigned short port, const std::string& cookie, const std::string& origin = "",
            const std::string& source = "");
  // The Set-Cookie of the handshake's answer.
  const std::string& set_cookie() const { return set_cookie_; }
  // The player's cookie to open this game again ("torvanex_player=...").
  std::string cookie() const;

  void send_keys(const std::string& keys);
  void send_text(const std::string& text);
  // The next message, if one comes before the deadline (nothing too when the connection ends).
  std::optional<Message> read(std::chrono::milliseconds deadline = 5s);
  // The game's output, read until it holds `wanted` or the deadline passes; true if it did.
  bool read_until(const std::string& wanted, std::chrono::milliseconds deadline = 10s);
  // The next notice's kind ("full", "ended", ...), skipping the game's output; "" if none came.
  std::string next_notice(std::chrono::milliseconds deadline = 5s);
  // Whether the server has closed the connection before the deadline.
  bool closed_by_server(std::chrono::milliseconds deadline = 5s);
  // Reads until nothing more has come for `quiet`, or the deadline passes.
  void read_until_quiet(std::chrono::milliseconds quiet = 400ms,
                        std::chrono::milliseconds deadline = 10s);
  // Everything of the game's output read so far.
  const std::string& output() const { return output_; }
  websocket::stream<beast::tcp_stream>& socket() { return *socket_; }

 private:
  asio::io_context io_;
  std::optional<websocket::stream<beast::tcp_stream>> socket_;
  beast::flat_buffer buffer_;
  std::string set_cookie_;
  std::deque<Message> inbox_;
  bool reading_ = false;
  std::string output_;
  bool ended_ = false;
};

}  // namespace torvanex::web_testing
