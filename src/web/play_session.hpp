// One WebSocket connection at /play: it shows its player's game, passes on their keys, and sends
// the notices that say what is happening.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "web/asio.hpp"
#include "web/game.hpp"
#include "web/notice.hpp"
#include "web/server.hpp"

namespace torvanex::web {

class PlaySession : public GameScreen, public std::enable_shared_from_this<PlaySession> {
 public:
  // The player `id` (`new_player`: the handshake gives them the cookie) on `stream`.
  PlaySession(Server& server, beast::tcp_stream stream, CountedSlot slot, std::string id,
              bool new_player);

  // Completes the handshake of `request`, then joins the player to their game.
  void start(http::request<http::empty_body> request);

  // Shows `game` from now on (`repaint`: ask it for a whole new paint).
  void play(const std::shared_ptr<Game>& game, bool repaint);
  // Sends `notice`; `then_close`: and closes the connection after it.
  void tell(const Notice& notice, bool then_close);
  // Tells the page its game is open elsewhere, and closes the connection if it is still
  // without a game `seconds` later.
  void wait_for_game(double seconds);
  // Open, and showing no game: told that it is open elsewhere.
  bool waiting() const { return link_ == Link::open && !game_; }

  void show(std::string bytes) override;
  void game_over(int status) override;
  void replaced() override;

  const std::string& id() const { return id_; }
  const std::string& address() const { return address_; }
  const std::shared_ptr<Game>& game() const { return game_; }

 private:
  struct Frame {
    std::string bytes;
    bool text = false;  // a notice, not the game's output
    // Close the connection with this code once the frame (if it has bytes) is sent.
    websocket::close_code close = websocket::close_code::none;
  };

  // Where the connection is in its life.
  enum class Link {
    open,
    closing,  // a frame that closes the connection is queued: nothing more is sent
    closed,   // the connection has ended
  };

  void read_message();
  void take_keys(std::string keys);
  void take_request(std::string_view text);
  void queue(Frame frame);
  void write_next();
  void close(websocket::close_code code);
  void restart_idle_timer();
  void closed();

  Server& server_;
  websocket::stream<beast::tcp_stream> socket_;
  std::string address_;
  // Counted against the caps until the server begins to close it: from then on it goes within
  // half a second, whatever the peer does.
  std::optional<CountedSlot> slot_;
  std::string id_;
  bool new_player_;
  beast::flat_buffer input_;
  std::deque<Frame> output_;
  bool writing_ = false;  // a frame is being written
  Link link_ = Link::open;
  std::shared_ptr<Game> game_;
  asio::steady_timer idle_timer_;
  asio::steady_timer rate_timer_;
  asio::steady_timer wait_timer_;  // while the connection shows no game, and while it closes
  double key_allowance_;           // keys that may still be sent at once
  Clock::time_point allowance_at_ = Clock::now();
};

}  // namespace torvanex::web
