// A player's WebSocket: binary frames carry the game's terminal bytes one way and keys the
// other; text frames carry notices to the page and "take over" from it.
#include "web/play_session.hpp"

#include <algorithm>
#include <utility>

#include "seam/exit_status.hpp"
#include "web/own_memory.hpp"

namespace torvanex::web {

namespace {

constexpr std::size_t longest_message = 1024;  // bytes a page may send in one message
constexpr double keys_per_second = 50;         // the steady rate of keys a page may send
constexpr double most_keys_at_once = 200;      // and how many it may send at once
constexpr std::string_view take_over_request = "take over";
constexpr std::string_view new_game_request = "new game";

}  // namespace

PlaySession::PlaySession(Server& server, tcp::socket stream, CountedSlot slot, std::string id,
                         bool new_player)
    : server_(server),
      socket_(std::move(stream)),
      slot_(std::move(slot)),
      id_(std::move(id)),
      new_player_(new_player),
      clock_(socket_.get_executor()),
      rate_timer_(socket_.get_executor()),
      key_allowance_(most_keys_at_once) {}

void PlaySession::start(http::request<http::empty_body> request) {
  // Beast's own timer watches the handshake only: the connection's clock pings it afterwards.
  websocket::stream_base::timeout timeout{};
  timeout.handshake_timeout = seconds(server_.options().request_timeout);
  timeout.idle_timeout = websocket::stream_base::none();
  timeout.keep_alive_pings = false;
  socket_.set_option(timeout);
  socket_.control_callback([this](websocket::frame_type kind, beast::string_view) {
    if (kind == websocket::frame_type::pong) heard_ = true;
  });
  socket_.read_message_max(longest_message);
  const std::string cookie =
      new_player_ ? player_cookie(id_, server_.options().behind_tls) : std::string();
  socket_.set_option(websocket::stream_base::decorator([cookie](websocket::response_type& res) {
    res.set(http::field::server, "torvanex-web");
    if (!cookie.empty()) res.set(http::field::set_cookie, cookie);
  }));
  socket_.async_accept(
      request, [self = shared_from_this()](const boost::system::error_code& error) {
        if (error) return;
        self->next_ping_ = Clock::now() + seconds(self->server_.options().ping_interval);
        self->wait_for_clock();
        self->read_message();
        self->server_.join(self);
      });
}

void PlaySession::play(const std::shared_ptr<Game>& game, bool repaint) {
  game_ = game;
  game->attach(shared_from_this(), repaint);
}

void PlaySession::tell(const Notice& notice, bool then_close) {
  queue({notice_json(notice), Frame::Kind::notice,
         then_close ? websocket::close_code::normal : websocket::close_code::none});
}

void PlaySession::show(std::string bytes) {
  if (link_ != Link::open) {
    if (game_) game_->output_shown();  // nobody to show it to: the game reads on
    return;
  }
  queue({std::move(bytes), Frame::Kind::output, websocket::close_code::none});
}

// A game that refused its journal (status 2) has had it set aside: the next visit begins anew.
void PlaySession::game_over(int status) {
  game_.reset();
  tell(status == exit_bad_command_line ? unresumable_notice : ended_notice, true);
}

void PlaySession::replaced() { tell(taken_over_notice, true); }

void PlaySession::read_message() {
  socket_.async_read_some(
      asio::buffer(input_),
      own_memory(
          [self = shared_from_this()](const boost::system::error_code& error, std::size_t count) {
            if (error) return self->closed();  // gone, too big, not UTF-8 in a text frame, ...
            self->heard_ = true;
            if (!self->socket_.got_text())
              return self->take_keys(std::string(self->input_.data(), count));
            self->text_.append(self->input_.data(), count);
            if (!self->socket_.is_message_done()) return self->read_message();
            const std::string text = std::exchange(self->text_, {});
            self->take_request(text);
          }));
}

void PlaySession::take_keys(std::string keys) {
  if (!game_ || !game_->shown_on(this)) return read_message();
  const Clock::time_point now = Clock::now();
  last_key_ = now;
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
    return queue({"", Frame::Kind::notice, websocket::close_code::policy_error});
  }
  read_message();
}

void PlaySession::queue(Frame frame) {
  if (link_ != Link::open) return;
  output_.push_back(std::move(frame));
  if (output_.back().close != websocket::close_code::none) {
    link_ = Link::closing;
    // A page that has gone cannot answer the close: the clock ends the connection then.
    close_by_ = Clock::now() + seconds(server_.options().request_timeout);
    wait_for_clock();
  }
  write_next();
}

void PlaySession::write_next() {
  if (writing_ || output_.empty() || link_ == Link::closed) return;
  writing_ = true;
  if (output_.front().bytes.empty() && output_.front().close != websocket::close_code::none)
    return close(output_.front().close);
  auto written = [self = shared_from_this()](const boost::system::error_code& error) {
    self->writing_ = false;
    const Frame done = std::move(self->output_.front());
    self->output_.pop_front();
    if (done.kind == Frame::Kind::output && self->game_ && self->game_->shown_on(self.get()))
      self->game_->output_shown();
    if (error) return self->closed();
    if (done.close == websocket::close_code::none) return self->write_next();
    self->writing_ = true;
    self->close(done.close);
  };
  if (output_.front().kind == Frame::Kind::ping) return socket_.async_ping({}, std::move(written));
  socket_.text(output_.front().kind == Frame::Kind::notice);
  socket_.async_write(asio::buffer(output_.front().bytes),
                      [written = std::move(written)](const boost::system::error_code& error,
                                                     std::size_t) mutable { written(error); });
}

void PlaySession::close(websocket::close_code code) {
  socket_.async_close(
      code, [self = shared_from_this()](const boost::system::error_code&) { self->closed(); });
}

void PlaySession::wait_for_clock() {
  clock_.expires_at(
      link_ == Link::closing
          ? close_by_
          : std::min(next_ping_, last_key_ + seconds(server_.options().idle_timeout)));
  clock_.async_wait(own_memory([self = shared_from_this()](const boost::system::error_code& error) {
    if (!error && self->link_ != Link::closed) self->clock_struck();
  }));
}

void PlaySession::clock_struck() {
  const Clock::time_point now = Clock::now();
  if (link_ == Link::closing) return end_now();
  if (now >= last_key_ + seconds(server_.options().idle_timeout)) {
    // A player gone this long is not coming back to this game: it ends (saves are on disk).
    if (game_ && game_->shown_on(this)) game_->hang_up();
    return tell(idle_notice, true);
  }
  if (now >= next_ping_) {
    // Nothing since the last ping, not even its answer: the page has gone without a word.
    if (!heard_) return end_now();
    heard_ = false;
    next_ping_ = now + seconds(server_.options().ping_interval);
    if (link_ == Link::open) queue({"", Frame::Kind::ping, websocket::close_code::none});
  }
  wait_for_clock();
}

void PlaySession::end_now() {
  boost::system::error_code ignored;
  socket_.next_layer().close(ignored);
  closed();
}

void PlaySession::closed() {
  if (link_ == Link::closed) return;
  link_ = Link::closed;
  clock_.cancel();
  rate_timer_.cancel();
  server_.leave(*this);
  game_.reset();
}

}  // namespace torvanex::web
