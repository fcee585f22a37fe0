// One WebSocket connection at /play: it shows its player's game, passes on their keys, and sends
// the notices that say what is happening.
#pragma once

#include <deque>
#include <memory>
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
  CountedSlot slot_;
  std::string id_;
  bool new_player_;
  beast::flat_buffer input_;
  std::deque<Frame> output_;
  bool writing_ = false;  // a frame is being written
  Link link_ = Link::open;
  std::shared_ptr<Game> game_;
  asio::steady_timer idle_timer_;
  asio::steady_timer rate_timer_;
  double key_allowance_;  // keys that may still be sent at once
  Clock::time_point allowance_at_ = Clock::now();
};

}  // namespace torvanex::web
