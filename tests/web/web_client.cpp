// Starting the server for a test and talking to it, with a deadline on every wait.
#include "web/web_client.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "support/deadline.hpp"
#include "support/file_contents.hpp"
#include "support/shell_command.hpp"

namespace torvanex::web_testing {

namespace {

using testing_support::Deadline;
// The constructor looks for this text on the server's standard output and takes the digits after
// it as the port.
constexpr std::string_view serving = "Serving TORVANEX at http://127.0.0.1:";

// A TCP connection to 127.0.0.1:`port`, or -1.
int connect_loopback(unsigned short port) {
  // Close-on-exec keeps a server forked later from inheriting this connection; a copy held there
  // would keep it open after the test closes its own.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Reads what is there within `wait_ms` into `into`; false once the peer has closed.
bool read_some(int fd, std::string& into, int wait_ms) {
  pollfd ready{fd, POLLIN, 0};
  // A timeout and a failed poll both return true, meaning only that no close was seen, so callers
  // loop against a deadline of their own.
  if (::poll(&ready, 1, wait_ms) <= 0) return true;
  char block[4096];
  const ssize_t n = ::read(fd, block, sizeof block);
  // Zero is the peer's orderly end; a read error, such as a reset, counts as closed too.
  if (n <= 0) return false;
  into.append(block, std::size_t(n));
  return true;
}

}  // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& options, const std::string& data,
                             const std::string& tmpfs_options) {
  data_ = data.empty() ? folder_ / "data" : data;
  int out[2];
  // Both ends close on exec, and only the copy that dup2 puts on descriptor 1 survives in the
  // server. The read below therefore meets the end of the pipe as soon as a server that fails to
  // start exits.
  if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  std::vector<std::string> args;
  if (!tmpfs_options.empty()) {
    ::mkdir(data_.c_str(), 0700);
    // The server gets a mount namespace of its own with a tmpfs over the data folder, and making
    // the mounts private first keeps that tmpfs out of the test's own view. In the script $0 is
    // the data folder, which ends this list, and $@ is the server's command line added below. Each
    // step execs the next, so pid_ remains the server's own process id for signals and waitpid.
    args = {"/usr/bin/unshare",
            "-m",
            "/bin/sh",
            "-c",
            "mount --make-rprivate / && mount -t tmpfs -o mode=0700," + tmpfs_options +
                " torvanex-test \"$0\" && exec \"$@\"",
            data_};
  }
  // Port 0 lets the kernel pick a free port, so servers of several tests can run side by side; the
  // port is learned from the announcement.
  for (const std::string& arg :
       {std::string(TORVANEX_WEB_BINARY), std::string("--listen"), std::string("127.0.0.1:0"),
        std::string("--data"), data_, std::string("--request-timeout"), std::string("1"),
        std::string("--game"), std::string(TORVANEX_BINARY)})
    args.push_back(arg);
  // The caller's options come last, after the fixed ones, and may name one of them again, as a
  // test does with --game.
  args.insert(args.end(), options.begin(), options.end());
  const std::string log = folder_ / "server.log";
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(out[1], 1);
    // Standard error goes to the file that log() reads, which leaves the pipe to standard output
    // and the announcement.
    const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(err, 2);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string said;
  const Deadline started(10s);
  // This ends with the first whole line, at the deadline, or when the server exits and its end of
  // the pipe closes.
  while (said.find('\n') == std::string::npos && !started.passed())
    if (!read_some(out[0], said, started.left_ms())) break;
  ::close(out[0]);
  const std::size_t at = said.find(serving);
  if (at == std::string::npos) throw std::runtime_error("the server did not start: " + said);
  // stoi stops at the first character that is not a digit, so whatever follows the port does no
  // harm.
  port_ = static_cast<unsigned short>(std::stoi(said.substr(at + serving.size())));
}

ServerProcess::~ServerProcess() {
  // stop() and kill() set pid_ to -1, so a server a test has already ended is not signalled again.
  if (pid_ > 0) stop();
}

std::vector<pid_t> ServerProcess::children() const {
  // Each of the server's threads lists the children it started.
  std::vector<pid_t> pids;
  // With an error code, a server that is already gone gives an empty list instead of an exception.
  std::error_code error;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/task", error)) {
    std::ifstream list(task.path() / "children");
    for (pid_t pid; list >> pid;) pids.push_back(pid);
  }
  return pids;
}

// Returns the exit code, or 128 plus the signal as a shell does, so a crash by signal 11 gives
// 139. It is -1 when there was no server to stop or it outlived the deadline and had to be killed.
int ServerProcess::stop(std::chrono::milliseconds deadline) {
  if (pid_ <= 0) return -1;
  ::kill(pid_, SIGTERM);
  int status = 0;
  const bool ended =
      testing_support::eventually([&] { return ::waitpid(pid_, &status, WNOHANG) != 0; }, deadline);
  if (!ended) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
  }
  // Once reaped, the process id may be given to another process, so it must not be kept for a
  // later signal.
  pid_ = -1;
  if (!ended) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ServerProcess::log() const {
  return testing_support::file_contents(folder_ / "server.log");
}

void ServerProcess::kill(bool games) {
  if (pid_ <= 0) return;
  // The games are listed before the server dies, because its /proc entry, and their link to it as
  // parent, go with it.
  const std::vector<pid_t> running = games ? children() : std::vector<pid_t>{};
  ::kill(pid_, SIGKILL);
  for (const pid_t game : running) ::kill(game, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

namespace {

// The rows of a tmux capture with its attributes (-e), put in a form that depends only on what
// the screen shows: each row's text, then a line that marks its reverse cells with "^" (when it
// has any). tmux writes an attribute's change where it meets it, which depends on how the screen
// was painted, not on what it shows.
std::string cells_shown(const std::string& capture) {
  std::string shown;
  // This lives outside the loop over rows, so reverse video left on at the end of one row carries
  // into the next.
  bool reverse = false;
  std::istringstream rows(capture);
  for (std::string row; std::getline(rows, row);) {
    std::string text, marks;
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (row[i] == '\033' && i + 1 < row.size() && row[i + 1] == '[') {
        // An escape sequence runs to its final letter; one that is cut off drops the rest of the
        // row.
        const std::size_t end = row.find_first_of("ABCDEFGHJKSTfhlmnsu", i + 2);
        if (end == std::string::npos) break;
        if (row[end] == 'm') {
          // The codes lie between the bracket and the m: "1;7" is read as 1, then 7, and turns
          // reverse on.
          std::istringstream codes(row.substr(i + 2, end - i - 2));
          for (std::string code; std::getline(codes, code, ';');) {
            if (code.empty() || code == "0" || code == "27") reverse = false;
            if (code == "7") reverse = true;
          }
        }
        i = end;
        continue;
      }
      text += row[i];
      // UTF-8 continuation bytes have the form 10xxxxxx and get no mark, so a pound sign, two
      // bytes long, takes one mark.
      if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) marks += reverse ? '^' : ' ';
    }
    // When there are only spaces, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole line of marks is erased.
    marks.erase(marks.find_last_not_of(' ') + 1);
    shown += text + "\n" + (marks.empty() ? "" : marks + "\n");
  }
  return shown;
}

}  // namespace

// Uses a detached tmux as the terminal: it plays the bytes into an 80 by 24 pane, then returns the
// rows in the form cells_shown gives them, followed by the cursor's column and row.
std::string screen_shown(const std::string& bytes) {
  const testing_support::ScratchFolder folder("screen");
  const std::string file = folder / "bytes";
  { std::ofstream(file, std::ios::binary) << bytes; }
  // The scratch folder's last path component names the tmux socket, so this server is separate
  // from any other tmux, and /dev/null keeps a user's configuration out.
  const std::string tmux =
      "tmux -L " + folder.path().substr(folder.path().rfind('/') + 1) + " -f /dev/null ";
  // The marker file appears once cat has written everything, and the sleep keeps the pane alive to
  // be captured.
  testing_support::run_shell(tmux + "new-session -d -x 80 -y 24 -e TERM=xterm-256color 'cat " +
                             file + "; touch " + file + ".shown; sleep 60'");
  // Waits at most 500 times 10 ms, about 5 s, for the marker; the short pause after it gives tmux
  // time to draw what cat wrote.
  for (int i = 0; i < 500 && !std::ifstream(file + ".shown"); ++i) ::usleep(10000);
  ::usleep(20000);
  const std::string shown =
      cells_shown(testing_support::run_shell(tmux + "capture-pane -e -p -t 0").out) +
      testing_support::run_shell(tmux + "display -p -t 0 '#{cursor_x},#{cursor_y}'").out;
  testing_support::run_shell(tmux + "kill-server");
  return shown;
}

// The log is read afresh at each try, since the server may write the line after the test has seen
// its effect.
bool ServerProcess::log_says(const std::string& text, std::chrono::milliseconds deadline) const {
  return testing_support::eventually([&] { return log().find(text) != std::string::npos; },
                                     deadline);
}

// Returns all that the server sent until it closed or the deadline passed. With a gap the bytes go
// one at a time, and closed_early is set only in that case.
std::string raw_exchange(unsigned short port, const std::string& bytes,
                         std::chrono::milliseconds gap, std::chrono::milliseconds deadline,
                         bool* closed_early) {
  const int fd = connect_loopback(port);
  if (fd < 0) return "";
  const Deadline until(deadline);
  std::string reply;
  bool open = true;
  if (gap == 0ms) {
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  } else {
    for (std::size_t i = 0; i < bytes.size() && open && !until.passed(); ++i) {
      // Waiting for a reply is also what spaces the bytes out. The slow client's 88 bytes at 100
      // ms each would need 8.8 s, far beyond the 1 s request timeout, so the server's close ends
      // the loop.
      open = ::send(fd, &bytes[i], 1, MSG_NOSIGNAL) == 1 && read_some(fd, reply, int(gap.count()));
    }
    if (closed_early != nullptr) *closed_early = !open;
  }
  while (open && !until.passed()) open = read_some(fd, reply, until.left_ms());
  ::close(fd);
  return reply;
}

int open_silent_connection(unsigned short port) { return connect_loopback(port); }

// Reads and discards whatever arrives, since a close is seen only after the data before it. The
// descriptor stays open for the caller to close.
bool closed_within(int fd, std::chrono::milliseconds deadline) {
  const Deadline until(deadline);
  std::string ignored;
  while (!until.passed())
    if (!read_some(fd, ignored, until.left_ms())) return true;
  return false;
}

bool ends_connection(unsigned short port, const std::string& bytes,
                     std::chrono::milliseconds deadline) {
  const int fd = connect_loopback(port);
  // A failed connection is not reported as one the server ended.
  if (fd < 0) return false;
  ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  const bool closed = closed_within(fd, deadline);
  ::close(fd);
  return closed;
}

HttpReply http_get(unsigned short port, const std::string& target, const std::string& cookie) {
  // Asking for the close lets raw_exchange return as soon as the answer is complete instead of
  // waiting out its deadline.
  std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                        "\r\nConnection: close\r\n";
  if (!cookie.empty()) request += "Cookie: " + cookie + "\r\n";
  const std::string reply = raw_exchange(port, request + "\r\n");
  HttpReply parsed;
  // The status starts at offset 9, just after "HTTP/1.1 "; without such a reply the field keeps
  // its default.
  if (reply.rfind("HTTP/1.1 ", 0) == 0) parsed.status = std::atoi(reply.c_str() + 9);
  const std::size_t cookie_at = reply.find("Set-Cookie: ");
  if (cookie_at != std::string::npos)
    parsed.set_cookie =
        reply.substr(cookie_at + 12, reply.find("\r\n", cookie_at) - cookie_at - 12);
  const std::size_t body_at = reply.find("\r\n\r\n");
  if (body_at != std::string::npos) parsed.body = reply.substr(body_at + 4);
  return parsed;
}

std::string Client::own_origin(unsigned short port) {
  return "http://127.0.0.1:" + std::to_string(port);
}

// A failed connect throws, while a refused or failed handshake returns false.
bool Client::open(unsigned short port, const std::string& cookie, const std::string& origin,
                  const std::string& source) {
  tcp::socket socket(io_);
  socket.open(tcp::v4());
  if (!source.empty()) socket.bind({asio::ip::make_address(source), 0});
  socket.connect({asio::ip::make_address("127.0.0.1"), port});
  socket_.emplace(std::move(socket));
  const std::string from = origin.empty() ? own_origin(port) : origin;
  socket_->set_option(websocket::stream_base::decorator([from, cookie](websocket::request_type& r) {
    r.set(http::field::origin, from);
    if (!cookie.empty()) r.set(http::field::cookie, cookie);
  }));
  websocket::response_type response;
  boost::system::error_code error;
  socket_->handshake(response, "127.0.0.1:" + std::to_string(port), "/play", error);
  set_cookie_ = std::string(response[http::field::set_cookie]);
  ended_ = bool(error);
  return !error;
}

std::string Client::cookie() const {
  const std::string& source = set_cookie_;
  // Keeps the name and value and drops the attributes, giving the form a Cookie header takes. It
  // is empty when the handshake set no cookie.
  return source.substr(0, source.find(';'));
}

void Client::send_keys(const std::string& keys) {
  // A failed write is not reported here; a connection that has ended shows in the next read.
  boost::system::error_code ignored;
  socket_->binary(true);
  socket_->write(asio::buffer(keys), ignored);
}

void Client::send_text(const std::string& text) {
  boost::system::error_code ignored;
  socket_->text(true);
  socket_->write(asio::buffer(text), ignored);
}

std::optional<Message> Client::read(std::chrono::milliseconds deadline) {
  const Deadline until(deadline);
  std::optional<Message> got;
  while (!got && !ended_ && !until.passed()) {
    // Only one read may be outstanding on the stream. One that outlasts a deadline stays pending
    // and is picked up by the next call, so a timeout loses no part of a message.
    if (!reading_) {
      reading_ = true;
      socket_->async_read(buffer_, [this](const boost::system::error_code& error, std::size_t) {
        reading_ = false;
        if (error) {
          ended_ = true;
          return;
        }
        inbox_.push_back({socket_->got_text(), beast::buffers_to_string(buffer_.data())});
        buffer_.consume(buffer_.size());
      });
    }
    // An io_context that ran out of work stays stopped, and run_one_for would then return at once.
    io_.restart();
    // One message can take several handlers, so the loop goes on until the inbox has something,
    // the connection ends or time runs out.
    io_.run_one_for(until.left());
    if (!inbox_.empty()) {
      got = std::move(inbox_.front());
      inbox_.pop_front();
    }
  }
  // Only binary messages are the game's screen output; text ones carry notices and must not turn
  // up in what read_until searches.
  if (got && !got->text) output_ += got->bytes;
  return got;
}

bool Client::read_until(const std::string& wanted, std::chrono::milliseconds deadline) {
  const Deadline until(deadline);
  // Only output read from here on counts. The start stays fixed while messages are added, so text
  // split across two of them is still found. Notices met on the way are dropped.
  const std::size_t from = output_.size();
  while (output_.find(wanted, from) == std::string::npos)
    if (!read(until.left())) return false;
  return true;
}

std::string Client::next_notice(std::chrono::milliseconds deadline) {
  const Deadline until(deadline);
  while (const auto message = read(until.left())) {
    if (!message->text) continue;
    // The searched text is 11 characters long: in {"notice": "full"} it is found at 1, the value
    // starts at 12 and the closing quote is at 16, which leaves 4 characters. A text message
    // without it gives "?", and a deadline or a close gives an empty string.
    const std::size_t at = message->bytes.find("\"notice\": \"");
    if (at == std::string::npos) return "?";
    return message->bytes.substr(at + 11, message->bytes.find('"', at + 11) - at - 11);
  }
  return "";
}

void Client::read_until_quiet(std::chrono::milliseconds quiet, std::chrono::milliseconds deadline) {
  const Deadline until(deadline);
  // Each message starts the quiet period anew; a pause that long, the end of the connection or the
  // overall deadline stops the loop.
  while (!until.passed() && read(quiet)) {
  }
}

// The close is seen only by reading up to it, and notices read on the way are lost, so a test that
// wants one calls next_notice first.
bool Client::closed_by_server(std::chrono::milliseconds deadline) {
  const Deadline until(deadline);
  while (!ended_ && !until.passed()) read(until.left());
  return ended_;
}

}  // namespace torvanex::web_testing
