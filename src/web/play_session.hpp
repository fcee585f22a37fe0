// One WebSocket connection at /play: it shows its player's game, passes on their keys, and sends
// the notices that say what is happening.
#pragma once

#include <array>
#include <list>
#include <memory>
#include <string>

#include "web/asio.hpp"
#include "web/game.hpp"
#include "web/notice.hpp"
#include "web/server.hpp"

namespace torvanex::web {

class PlaySession : public GameScreen, public std::enable_shared_from_this<PlaySession> {
 public:
  // The player `id` (`new_player`: the handshake gives them the cookie) on `stream` (its own
  // socket: the WebSocket keeps its own time limits, and a stream with timers of its own would
  // cost every game their memory).
  PlaySession(Server& server, tcp::socket stream, CountedSlot slot, std::string id,
              bool new_player);

  // Completes the handshake of `request`, then joins the player to their game.
  void start(http::request<http::empty_body> request);

  // Shows `game` from now on (`repaint`: ask it for a whole new paint).
  void play(const std::shared_ptr<Game>& game, bool repaint);
  // Shows no game from now on (its game ends to make way for a new one).
  void stop_showing() { game_.reset(); }
  // Sends `notice`; `then_close`: and closes the connection after it.
  void tell(const Notice& notice, bool then_close);

  void show(std::string bytes) override;
  void game_over(int status) override;
  void replaced() override;

  const std::string& id() const { return id_; }
  const std::string& address() const { return slot_.address(); }
  const std::shared_ptr<Game>& game() const { return game_; }

 private:
  struct Frame {
    enum class Kind { output, notice, ping };
    std::string bytes;
    Kind kind = Kind::output;
    // Close the connection with this code once the frame (if it has bytes) is sent.
    websocket::close_code close = websocket::close_code::none;
  };

  // Where the connection is in its life.
  enum class Link {
    open,
    closing,  // a frame that closes the connection is queued: nothing more is sent
    closed,   // the connection has ended
  };

  // Reads the next piece of a message: keys go to the game as they come, a text waits for its end.
  void read_message();
  void take_keys(std::string keys);
  void take_request(std::string_view text);
  void queue(Frame frame);
  void write_next();
  void close(websocket::close_code code);
  // Wakes at the next ping or the end of the idle time, whichever comes first.
  void wait_for_clock();
  void clock_struck();
  // Drops the connection without a word (for a page that has gone).
  void end_now();
  void closed();

  Server& server_;
  websocket::stream<tcp::socket> socket_;
  CountedSlot slot_;
  std::string id_;
  bool new_player_;
  std::array<char, 128> input_;  // a piece of a message, read from the stream's own buffer
  std::string text_;             // a text message, as its pieces come
  std::list<Frame> output_;      // (a list, which holds nothing while nothing is waiting)
  bool writing_ = false;         // a frame is being written
  Link link_ = Link::open;
  std::shared_ptr<Game> game_;
  // The one timer an open connection waits on: it pings an idle page, finds a page that has
  // gone (its ping unanswered) and ends a game left without a key for the idle time.
  asio::steady_timer clock_;
  Clock::time_point last_key_ = Clock::now();
  Clock::time_point next_ping_;
  Clock::time_point close_by_;  // when closing: the page's answer to the close is awaited until
  bool heard_ = true;           // the page has sent something since the last ping
  asio::steady_timer rate_timer_;
  double key_allowance_;  // keys that may still be sent at once
  Clock::time_point allowance_at_ = Clock::now();
};

}  // namespace torvanex::web
