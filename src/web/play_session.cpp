// A player's WebSocket: binary frames carry the game's terminal bytes one way and keys the
// other; text frames carry notices to the page and "take over" from it.
#include "web/play_session.hpp"

#include <algorithm>

#include "seam/exit_status.hpp"

namespace torvanex::web {

namespace {

constexpr std::size_t longest_message = 1024;  // bytes a page may send in one message
constexpr double keys_per_second = 50;         // the steady rate of keys a page may send
constexpr double most_keys_at_once = 200;      // and how many it may send at once
constexpr double keep_alive_seconds = 30;      // a peer silent this long (pings unanswered) is gone
constexpr std::string_view take_over_request = "take over";
constexpr std::string_view new_game_request = "new game";

}  // namespace

PlaySession::PlaySession(Server& server, beast::tcp_stream stream, CountedSlot slot, std::string id,
                         bool new_player)
    : server_(server),
      socket_(std::move(stream)),
      slot_(std::move(slot)),
      id_(std::move(id)),
      new_player_(new_player),
      idle_timer_(socket_.get_executor()),
      rate_timer_(socket_.get_executor()),
      key_allowance_(most_keys_at_once) {}

void PlaySession::start(http::request<http::empty_body> request) {
  websocket::stream_base::timeout timeout{};
  timeout.handshake_timeout = seconds(server_.options().request_timeout);
  timeout.idle_timeout = seconds(keep_alive_seconds);
  timeout.keep_alive_pings = true;
  socket_.set_option(timeout);
  socket_.read_message_max(longest_message);
  const std::string cookie =
      new_player_ ? player_cookie(id_, server_.options().behind_tls) : std::string();
  socket_.set_option(websocket::stream_base::decorator([cookie](websocket::response_type& res) {
    res.set(http::field::server, "torvanex-web");
    if (!cookie.empty()) res.set(http::field::set_cookie, cookie);
  }));
  socket_.async_accept(request,
                       [self = shared_from_this()](const boost::system::error_code& error) {
                         if (error) return;
                         self->restart_idle_timer();
                         self->read_message();
                         self->server_.join(self);
                       });
}

void PlaySession::play(const std::shared_ptr<Game>& game, bool repaint) {
  game_ = game;
  game->attach(shared_from_this(), repaint);
}

void PlaySession::tell(const Notice& notice, bool then_close) {
  queue({notice_json(notice), true,
         then_close ? websocket::close_code::normal : websocket::close_code::none});
}

void PlaySession::show(std::string bytes) {
  if (link_ != Link::open) {
    if (game_) game_->output_shown();  // nobody to show it to: the game reads on
    return;
  }
  queue({std::move(bytes), false, websocket::close_code::none});
}

// A game that refused its journal (status 2) has had it set aside: the next visit begins anew.
void PlaySession::game_over(int status) {
  game_.reset();
  tell(status == exit_bad_command_line ? unresumable_notice : ended_notice, true);
}

void PlaySession::replaced() { tell(taken_over_notice, true); }

void PlaySession::read_message() {
  socket_.async_read(
      input_, [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
        if (error) return self->closed();  // gone, too big, not UTF-8 in a text frame, ...
        std::string message = beast::buffers_to_string(self->input_.data());
        self->input_.consume(self->input_.size());
        if (self->socket_.got_text())
          self->take_request(message);
        else
          self->take_keys(std::move(message));
      });
}

void PlaySession::take_keys(std::string keys) {
  if (!game_ || !game_->shown_on(this)) return read_message();
  restart_idle_timer();
  const Clock::time_point now = Clock::now();
  key_allowance_ =
      std::min(most_keys_at_once,
               key_allowance_ +
                   keys_per_second * std::chrono::duration<double>(now - allowance_at_).count());
  allowance_at_ = now;
  key_allowance_ -= double(keys.size());
  game_->send_keys(std::move(keys), [self = shared_from_this()] {
    if (self->key_allowance_ >= 0) return self->read_message();
    // Too many keys too fast: the next message waits until they are allowed.
    self->rate_timer_.expires_after(seconds(-self->key_allowance_ / keys_per_second));
    self->rate_timer_.async_wait([self](const boost::system::error_code& error) {
      if (!error) self->read_message();
    });
  });
}

void PlaySession::take_request(std::string_view text) {
  if (text == new_game_request) {
    server_.begin_afresh(shared_from_this());
  } else if (text == take_over_request) {
    if (!game_) server_.take_over(shared_from_this());
  } else {
    return queue({"", false, websocket::close_code::policy_error});
  }
  read_message();
}

void PlaySession::queue(Frame frame) {
  if (link_ != Link::open) return;
  if (frame.close != websocket::close_code::none) link_ = Link::closing;
  output_.push_back(std::move(frame));
  write_next();
}

void PlaySession::write_next() {
  if (writing_ || output_.empty() || link_ == Link::closed) return;
  writing_ = true;
  if (output_.front().bytes.empty() && output_.front().close != websocket::close_code::none)
    return close(output_.front().close);
  socket_.text(output_.front().text);
  socket_.async_write(
      asio::buffer(output_.front().bytes),
      [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
        self->writing_ = false;
        const Frame done = std::move(self->output_.front());
        self->output_.pop_front();
        if (!done.text && self->game_ && self->game_->shown_on(self.get()))
          self->game_->output_shown();
        if (error) return self->closed();
        if (done.close == websocket::close_code::none) return self->write_next();
        self->writing_ = true;
        self->close(done.close);
      });
}

void PlaySession::close(websocket::close_code code) {
  socket_.async_close(
      code, [self = shared_from_this()](const boost::system::error_code&) { self->closed(); });
}

void PlaySession::restart_idle_timer() {
  idle_timer_.expires_after(seconds(server_.options().idle_timeout));
  idle_timer_.async_wait([self = shared_from_this()](const boost::system::error_code& error) {
    if (error || self->link_ == Link::closed) return;
    // A player gone this long is not coming back to this game: it ends (saves are on disk).
    if (self->game_ && self->game_->shown_on(self.get())) self->game_->hang_up();
    self->tell(idle_notice, true);
  });
}

void PlaySession::closed() {
  if (link_ == Link::closed) return;
  link_ = Link::closed;
  idle_timer_.cancel();
  rate_timer_.cancel();
  server_.leave(*this);
  game_.reset();
}

}  // namespace torvanex::web
