// A light WebSocket client for bench/web_load.sh: N games on a torvanex-web at 127.0.0.1, each
// brought to the load-or-new prompt, the name prompt or a space-bar wait (the first page of the
// instructions), then either left idle or pressing a key a second (a letter, then Backspace)
// while the time from each key to the game's reply is taken.
// Usage: torvanex-web-load PORT GAMES MODE SECONDS
//        (MODE: play, idle-load, idle-name or idle-space)
// Prints "ready N" once every game is where it should be (with the time from connecting to each
// game's first output), and the figures at the end.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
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

// A worker still short of games when this runs out stops waiting, so the "ready" line can show
// fewer games than were asked for.
constexpr auto setup_deadline = std::chrono::seconds(120);
constexpr int client_threads = 8;
constexpr auto key_interval = std::chrono::seconds(1);
// A prompt may arrive split over two messages, so the search runs on joined output; this must stay
// longer than the longest prompt below.
constexpr std::size_t kept_output = 4096;  // the tail of the output searched for prompts
constexpr const char* load_prompt = "load a previously saved game";
constexpr const char* instructions_prompt = "If you need instructions";
constexpr const char* name_prompt = "PLEASE ENTER YOUR NAME";
constexpr const char* space_bar_wait = " to continue.";  // the first page of the instructions

// Where a game comes to rest: idle_load at the first prompt, idle_space two keys later on the
// instructions, play and idle_name at the name prompt. Only play goes on to press keys.
enum class Mode { play, idle_load, idle_name, idle_space };

// Each worker has its own, written without a lock by the one thread running its games; merged()
// reads them once those threads have been joined.
struct Figures {
  int games = 0;
  int ready = 0;
  int errors = 0;
  int keys = 0;
  std::vector<double> replies_ms;
  std::vector<double> first_screens_ms;  // from connecting to the game's first output
  bool playing = false;
  bool ending = false;
};

// One player's connection as a chain of asynchronous steps: start() connects and shakes hands,
// read() renews itself for each message, and output() answers the prompts until ready(). Every
// pending handler holds a shared_ptr to the game, so it must be owned by one before start() or
// play() is called. The figures are held by reference and must outlive it.
class Game : public std::enable_shared_from_this<Game> {
 public:
  Game(asio::io_context& io, Figures& figures, Mode mode, unsigned short port)
      : socket_(io), timer_(io), figures_(figures), mode_(mode), port_(port) {}

  void start() {
    // Taken before connecting, so the first screen's time includes the connection and the
    // handshake.
    started_ = Clock::now();
    auto self = shared_from_this();
    beast::get_lowest_layer(socket_).async_connect(
        tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_),
        [self](const boost::system::error_code& error) {
          if (error) return self->fail("connect", error);
          boost::system::error_code ignored;
          // Without this, Nagle's algorithm could hold a one-byte key back until earlier data is
          // acknowledged, and the delay would be counted in the reply time. A refusal to set it is
          // ignored.
          beast::get_lowest_layer(self->socket_).socket().set_option(tcp::no_delay(true), ignored);
          const std::string origin = "http://127.0.0.1:" + std::to_string(self->port_);
          // The decorator has to be in place before the handshake, which builds its request with
          // it.
          self->socket_.set_option(websocket::stream_base::decorator(
              [origin](websocket::request_type& r) { r.set(beast::http::field::origin, origin); }));
          self->socket_.async_handshake("127.0.0.1:" + std::to_string(self->port_), "/play",
                                        [self](const boost::system::error_code& error) {
                                          if (error) return self->fail("handshake", error);
                                          self->socket_.binary(true);
                                          self->read();
                                        });
        });
  }

  // Starts pressing keys, the first after `phase`.
  void play(Clock::duration phase) {
    timer_.expires_after(phase);
    timer_.async_wait([self = shared_from_this()](const boost::system::error_code& error) {
      // A wait cancelled by stop() ends with an error, and no key is pressed.
      if (!error) self->press();
    });
  }

  void stop() {
    // Set before the socket closes: the pending read then ends with an error, which fail() must
    // not count.
    stopped_ = true;
    timer_.cancel();
    boost::system::error_code ignored;
    beast::get_lowest_layer(socket_).socket().close(ignored);
  }

 private:
  void fail(const char* what, const boost::system::error_code& error) {
    // A broken connection can fail both its read and its write; only the first is counted.
    if (stopped_ || failed_) return;
    failed_ = true;
    ++figures_.errors;
    // The count belongs to one worker and includes notices, so up to five lines are printed per
    // worker, not per run.
    if (figures_.errors <= 5) std::fprintf(stderr, "%s: %s\n", what, error.message().c_str());
  }

  void read() {
    socket_.async_read(
        buffer_, [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
          if (error) return self->fail("read", error);
          const std::string message = beast::buffers_to_string(self->buffer_.data());
          // async_read appends to the buffer, so without this the next message would come with
          // this one in front of it.
          self->buffer_.consume(self->buffer_.size());
          // Game output comes in binary frames. A text frame is a notice: it counts as an error,
          // but the game is read on.
          if (self->socket_.got_text()) {
            ++self->figures_.errors;
            if (self->figures_.errors <= 5) std::fprintf(stderr, "notice: %s\n", message.c_str());
          } else {
            self->output(message);
          }
          // Asked for only now that the last read is done, as a websocket stream allows one read
          // at a time.
          self->read();
        });
  }

  void output(const std::string& bytes) {
    // The first message after a key ends its timing; clearing key_sent_ keeps the rest of the same
    // reply from being taken as another.
    if (key_sent_) {
      const std::chrono::duration<double, std::milli> took = Clock::now() - *key_sent_;
      figures_.replies_ms.push_back(took.count());
      key_sent_.reset();
    }
    if (is_ready_) return;
    if (!shown_) {
      shown_ = true;
      const std::chrono::duration<double, std::milli> took = Clock::now() - started_;
      figures_.first_screens_ms.push_back(took.count());
    }
    tail_ += bytes;
    // The oldest bytes go first: 4000 held and 200 more make 4200, so 104 are dropped from the
    // front.
    if (tail_.size() > kept_output) tail_.erase(0, tail_.size() - kept_output);
    // step_ is the number of keys sent so far, and each step looks only for the prompt that
    // belongs to it.
    if (step_ == 0 && tail_.find(load_prompt) != std::string::npos) {
      if (mode_ == Mode::idle_load) return ready();
      next_step(" ");
    } else if (step_ == 1 && tail_.find(instructions_prompt) != std::string::npos) {
      next_step(mode_ == Mode::idle_space ? "h" : " ");
    } else if (step_ == 2 && mode_ == Mode::idle_space &&
               tail_.find(space_bar_wait) != std::string::npos) {
      ready();
    } else if (step_ == 2 && tail_.find(name_prompt) != std::string::npos) {
      ready();
    }
  }

  // Moves on to the next prompt. The tail is emptied so that text from before the key cannot match
  // a later step's prompt.
  void next_step(const std::string& key) {
    ++step_;
    tail_.clear();
    send(key);
  }

  // Reached at most once per game, since output() returns early when is_ready_ is set; the setup
  // loop in main adds this count to the errors to know when to stop.
  void ready() {
    is_ready_ = true;
    ++figures_.ready;
  }

  void send(const std::string& key) {
    // The write only refers to its bytes and finishes after this method has returned, so they are
    // kept in a member and not in the caller's temporary.
    keys_ = key;
    socket_.async_write(
        asio::buffer(keys_),
        [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
          if (error) self->fail("write", error);
        });
  }

  void press() {
    if (stopped_ || failed_) return;
    // A key still unanswered when the next is due marks the game as failed, so the press after
    // this one stops at the check above.
    if (key_sent_) fail("no reply within a second", {});
    // Flipped before use, so the keys run letter, Backspace, letter, Backspace, and the name never
    // grows past one letter.
    letter_next_ = !letter_next_;
    ++figures_.keys;
    key_sent_ = Clock::now();
    send(letter_next_ ? "a" : "\x7f");
    timer_.expires_after(key_interval);
    timer_.async_wait([self = shared_from_this()](const boost::system::error_code& error) {
      if (!error) self->press();
    });
  }

  websocket::stream<beast::tcp_stream> socket_;
  asio::steady_timer timer_;
  Figures& figures_;
  Mode mode_;
  unsigned short port_;
  beast::flat_buffer buffer_;
  std::string tail_;
  std::string keys_;
  int step_ = 0;
  bool is_ready_ = false;
  bool failed_ = false;
  bool stopped_ = false;
  bool letter_next_ = false;
  // Set while a key awaits its reply. Only press() sets it, so the keys that bring a game to its
  // prompt are not timed.
  std::optional<Clock::time_point> key_sent_;
  Clock::time_point started_;
  bool shown_ = false;
};

// Sorts its own copy and takes the value at share times the size, rounded down: for 0.5, the third
// of four values. The index is held to the last value, and no values give 0.
double percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

// Each game needs a socket, and the usual soft limit may be too low for many games. A process may
// raise it to its hard limit without privileges; if that fails, the old limit stands.
void allow_all_descriptors() {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
}

// The games one thread drives, on an event loop of its own: one client thread for a
// thousand games would be slower than the server, and its figures would be its own delays.
struct Worker {
  asio::io_context io{1};
  Figures figures;
  std::vector<std::shared_ptr<Game>> games;
};

// Runs `each` on every worker, each on a thread of its own, and waits for them all.
void on_every_worker(std::vector<std::unique_ptr<Worker>>& workers,
                     const std::function<void(Worker&)>& each) {
  std::vector<std::thread> threads;
  // Capturing by reference is sound because the joins below end every thread before `each` or the
  // workers can go.
  for (auto& worker : workers) threads.emplace_back([&each, &worker] { each(*worker); });
  for (auto& thread : threads) thread.join();
}

// To be called only between runs of on_every_worker, when no thread is writing. The workers'
// figures are never reset, so a later merge includes the earlier counts.
Figures merged(const std::vector<std::unique_ptr<Worker>>& workers) {
  Figures all;
  for (const auto& worker : workers) {
    const Figures& f = worker->figures;
    all.games += f.games;
    all.ready += f.ready;
    all.errors += f.errors;
    all.keys += f.keys;
    all.replies_ms.insert(all.replies_ms.end(), f.replies_ms.begin(), f.replies_ms.end());
    all.first_screens_ms.insert(all.first_screens_ms.end(), f.first_screens_ms.begin(),
                                f.first_screens_ms.end());
  }
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("usage: torvanex-web-load PORT GAMES play|idle-load|idle-name|idle-space SECONDS\n",
               stderr);
    return 2;
  }
  allow_all_descriptors();
  const auto port = static_cast<unsigned short>(std::atoi(argv[1]));
  const int games = std::atoi(argv[2]);
  const std::string mode_name = argv[3];
  const Mode mode = mode_name == "play"         ? Mode::play
                    : mode_name == "idle-load"  ? Mode::idle_load
                    : mode_name == "idle-space" ? Mode::idle_space
                                                : Mode::idle_name;
  const auto hold = std::chrono::seconds(std::atoi(argv[4]));

  std::vector<std::unique_ptr<Worker>> workers;
  for (int i = 0; i < client_threads; ++i) workers.push_back(std::make_unique<Worker>());
  for (int i = 0; i < games; ++i) {
    // Games are dealt out in turn: with 8 threads, game 9 goes to worker 1, and no worker has more
    // than one game above another.
    Worker& worker = *workers[i % client_threads];
    ++worker.figures.games;
    worker.games.push_back(std::make_shared<Game>(worker.io, worker.figures, mode, port));
  }
  // Every game starts at once: a burst of new players.
  const auto setup_end = Clock::now() + setup_deadline;
  on_every_worker(workers, [setup_end](Worker& worker) {
    for (const auto& game : worker.games) game->start();
    Figures& f = worker.figures;
    // The loop runs in short slices so that both tests are made again every 50 ms. A failed game
    // counts as settled, or one refused connection would hold the setup until the deadline.
    while (f.ready + f.errors < f.games && Clock::now() < setup_end)
      worker.io.run_for(std::chrono::milliseconds(50));
  });
  const Figures set_up = merged(workers);
  std::printf("ready %d of %d, errors %d, first screen median_ms %.1f p99_ms %.1f\n", set_up.ready,
              set_up.games, set_up.errors, percentile(set_up.first_screens_ms, 0.5),
              percentile(set_up.first_screens_ms, 0.99));
  // Output to a pipe is held in a buffer, and a script waiting for this line would otherwise not
  // see it until the end.
  std::fflush(stdout);

  const auto hold_end = Clock::now() + hold;
  on_every_worker(workers, [mode, hold_end](Worker& worker) {
    // The fixed seed gives the same starting phases on every run; they spread the first keys over
    // a second instead of sending them all at once.
    std::mt19937 phases(12345);
    if (mode == Mode::play)
      for (const auto& game : worker.games)
        game->play(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 999)(phases)));
    while (Clock::now() < hold_end) worker.io.run_for(std::chrono::milliseconds(100));
    for (const auto& game : worker.games) game->stop();
    // Lets the handlers cancelled by stop() run, with stopped_ already set, and release their
    // games.
    worker.io.run_for(std::chrono::milliseconds(200));
  });

  const Figures figures = merged(workers);
  std::printf("games %d errors %d keys %d replies %zu median_ms %.3f p99_ms %.3f\n", figures.games,
              figures.errors, figures.keys, figures.replies_ms.size(),
              percentile(figures.replies_ms, 0.5), percentile(figures.replies_ms, 0.99));
  // Setup failures and notices count here too, not only errors while the games were held.
  return figures.errors == 0 ? 0 : 1;
}
