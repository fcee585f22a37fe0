// A client for bench/web_restart.sh: N players on a torvanex-web at 127.0.0.1, each typing its
// name a letter every half second. When the server goes (a drain or a kill) each comes back as
// the page does, waiting a little longer each time, until its game is resumed; the time from the
// lost connection to the resumed screen is taken, and the letters whose echo came back before it
// that the resumed screen lacks are the keys lost (a letter sent as the server went is in flight,
// not lost).
// Usage: torvanex-web-restart PORT PLAYERS SECONDS
// Prints "ready N" once every player is at the name prompt, then one line per player and
// comeback ("back MS LOST"), and "done" at the end.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// clang-format off
#include <utility>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
// clang-format on

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
std::mutex said;
std::atomic<int> ready{0};

class Player {
 public:
  Player(unsigned short port, int n) : port_(port), id_(std::to_string(n)) {
    id_ = std::string(32 - id_.size(), 'b') + id_;
  }

  // Plays until `until`, coming back whenever the connection goes.
  void run(Clock::time_point until) {
    if (!open() || !reach_the_name_prompt()) return;
    ++ready;
    while (Clock::now() < until) {
      if (typed_.size() < 50 && type_a_letter()) continue;
      const Clock::time_point lost = Clock::now();
      if (!come_back(until)) return;
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - lost).count();
      std::size_t kept = typed_.size();
      while (kept > 0 && output_.find(typed_.substr(0, kept)) == std::string::npos) --kept;
      const std::lock_guard<std::mutex> lock(said);
      std::printf("back %.1f %zu\n", ms, typed_.size() - kept);
      std::fflush(stdout);
      typed_.resize(kept);
    }
  }

 private:
  bool open() {
    try {
      io_.restart();
      socket_.emplace(io_);
      beast::get_lowest_layer(*socket_).connect(
          tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_));
      const std::string host = "127.0.0.1:" + std::to_string(port_);
      const std::string cookie = "torvanex_player=" + id_;
      socket_->set_option(websocket::stream_base::decorator([host, cookie](auto& r) {
        r.set(beast::http::field::origin, "http://" + host);
        r.set(beast::http::field::cookie, cookie);
      }));
      socket_->handshake(host, "/play");
      socket_->binary(true);
      output_.clear();
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }

  // Reads until the output holds `wanted` (or a text frame does, for a notice).
  bool read_until(const std::string& wanted, bool notice = false) {
    try {
      for (;;) {
        beast::flat_buffer buffer;
        socket_->read(buffer);
        const std::string bytes = beast::buffers_to_string(buffer.data());
        if (socket_->got_text() != notice) continue;
        output_ += bytes;
        if (output_.find(wanted) != std::string::npos) return true;
      }
    } catch (const std::exception&) {
      return false;
    }
  }

  bool send(const std::string& keys) {
    try {
      socket_->write(asio::buffer(keys));
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }

  bool reach_the_name_prompt() {
    return read_until("load a previously saved game") && send(" ") &&
           read_until("If you need instructions") && send(" ") &&
           read_until("PLEASE ENTER YOUR NAME");
  }

  // A letter, its echo read back (only then is it the game's); false once the connection has
  // gone, the letter in flight with it.
  bool type_a_letter() {
    std::this_thread::sleep_for(500ms);
    const char letter = letters[typed_.size() % 52];
    if (!send(std::string(1, letter)) || !read_until(std::string(1, letter))) return false;
    typed_ += letter;
    return true;
  }

  // The page's way back: again and again, a little later each time, until the game is resumed.
  bool come_back(Clock::time_point until) {
    auto wait = 50ms;
    while (Clock::now() < until + 10s) {
      if (open() && read_until("\"resumed\"", true) && read_until("PLEASE ENTER YOUR NAME"))
        return true;
      std::this_thread::sleep_for(wait);
      wait = std::min<std::chrono::milliseconds>(wait * 2, 800ms);
    }
    return false;
  }

  unsigned short port_;
  std::string id_;
  asio::io_context io_;
  std::optional<websocket::stream<beast::tcp_stream>> socket_;
  std::string output_;
  std::string typed_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: torvanex-web-restart PORT PLAYERS SECONDS\n", stderr);
    return 2;
  }
  const auto port = static_cast<unsigned short>(std::atoi(argv[1]));
  const int players = std::atoi(argv[2]);
  const Clock::time_point until = Clock::now() + std::chrono::seconds(std::atoi(argv[3]));
  std::vector<std::thread> threads;
  for (int i = 0; i < players; ++i)
    threads.emplace_back([port, i, until] { Player(port, i).run(until); });
  while (ready < players && Clock::now() < until) std::this_thread::sleep_for(50ms);
  std::printf("ready %d\n", ready.load());
  std::fflush(stdout);
  for (std::thread& thread : threads) thread.join();
  std::printf("done\n");
  return 0;
}
