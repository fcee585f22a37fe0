// The curses front end: the stream goes into a screen model, which is painted only when the
// game waits; keys are gathered into a queue by a loop that sleeps in poll().
#include "frontends/tty_terminal.hpp"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "frontends/screen_model.hpp"
#include "frontends/tty_keys.hpp"
#include "frontends/tty_pace.hpp"
#include "frontends/tty_painter.hpp"
#include "frontends/tty_restore.hpp"
#include "frontends/tty_signals.hpp"
#include "seam/exit_status.hpp"

namespace torvanex {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int keyboard_fd = 0;
constexpr int screen_fd = 1;
using tty_pace::pause_count;
using tty_pace::poll_wait;
using tty_pace::step_wait;
constexpr Clock::duration forever = Clock::duration::max();  // a wait with no timer
constexpr int escape_delay_ms = 25;  // a lone Esc is not held up waiting for a sequence
constexpr const char* terminal_gone = "the terminal went away";
constexpr milliseconds escape_delay{escape_delay_ms};

// Only the character set decides how code page 437 can be shown; numbers keep the C form so
// that typed figures read the same in every locale.
bool take_locale() {
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  const char* codeset = nl_langinfo(CODESET);
  return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0;
}

// What is said once the terminal is given back after signal n.
std::string stopped_by(int signal) {
  return "stopped by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

// What follows the code curses gives for the start of a mouse report in this terminal.
TtyKeyReader::MouseKey mouse_key() {
  return terminal_text("kmous") == "\x1b[<" ? TtyKeyReader::MouseKey::sgr
                                            : TtyKeyReader::MouseKey::x10;
}

class TtyTerminal : public Terminal {
 public:
  explicit TtyTerminal(LastScreen last_screen);
  ~TtyTerminal() override { release(); }

  // Whether curses took the terminal; one that cannot place its cursor is not taken.
  bool took_the_terminal() const { return screen_ != nullptr; }

  void write(std::string_view bytes) override { model_.feed(bytes); }
  int poll_key() override;
  PolledKeys poll_key_within(int polls) override;
  int wait_key() override;
  void discard_waiting_key() override;
  void pause(int counts) override { wait_for(pause_count * counts); }
  void pace_step() override { wait_for(step_wait); }
  void release() override;
  void show_now() override {
    if (screen_ != nullptr) paint(shown_model());
  }
  bool shows_pages() const override { return true; }
  int show_page(std::string_view page) override;
  void close_page() override;
  void set_page_source(std::function<std::string()> source) override {
    page_source_ = std::move(source);
  }

 private:
  // What the real screen shows: the page of the almanac that is open, or the game's screen.
  const ScreenModel& shown_model() const { return page_ ? *page_ : model_; }
  void paint(const ScreenModel& model);
  void repaint_all();
  void send_page_message();
  void wait_for(Clock::duration length);
  void sleep_until(Clock::time_point end, bool key_ends_it);
  int take_oldest_key();
  void collect(Clock::duration timeout);
  bool drain_keys();
  void take(int curses_code);
  void pass_on(const TtyKey& key);
  Clock::duration within_escape_delay(Clock::duration timeout) const;
  void settle_escape();
  void hold_resizes();
  void start_buffering();
  void check_signals();
  void check_keyboard(short events);
  [[noreturn]] void stop(int exit_status, std::string why);

  TtyRestore restore_{keyboard_fd, screen_fd};
  bool utf8_ = take_locale();
  SCREEN* screen_ = nullptr;
  TtySignals signals_;
  ScreenModel model_;
  std::unique_ptr<ScreenModel> page_;  // an almanac page shown in place of model_
  TtyPainter painter_{utf8_};
  std::deque<int> keys_;
  TtyKeyReader key_reader_;
  Clock::time_point escape_deadline_{};       // when a sequence begun but not ended is given up
  sigset_t resize_let_in_{};                  // the signal mask while waiting: SIGWINCH comes in
  sigset_t outside_mask_{};                   // the mask as it was found
  std::function<std::string()> page_source_;  // the browser page's messages, if any
  std::string page_message_;                  // the latest of them
  bool page_message_due_ = false;             // it has not been sent since it changed
};

TtyTerminal::TtyTerminal(LastScreen last_screen) {
  sigprocmask(SIG_SETMASK, nullptr, &outside_mask_);
  screen_ = newterm(nullptr, stdout, stdin);
  // A terminal that cannot place its cursor (TERM=dumb) would show a jumble of the screens.
  if (screen_ != nullptr && terminal_text("cup").empty()) release();
  if (screen_ == nullptr) return;
  // The game is painted on the terminal's own screen, which nothing takes away at the end.
  if (last_screen == LastScreen::kept) stay_on_one_terminal_screen();
  painter_.use_screen(screen_);
  key_reader_ = TtyKeyReader(mouse_key());
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(escape_delay_ms);
  hold_resizes();
  start_buffering();
  restore_.arm();
}

// Until curses has once left its screen, it flushes after every cursor move, so a frame
// would reach the terminal in pieces. Leaving and coming back at once, before anything is
// shown, puts it in its running state, where a frame goes out whole when it is done. The
// first look at the keyboard sends the keypad's text, so that is done here too, not inside
// the first frame. The painter shows and hides the cursor inside its frames; curses is told
// once that it is hidden, so that whenever curses leaves the screen (a suspension, the end)
// it shows the cursor again.
void TtyTerminal::start_buffering() {
  curs_set(0);
  endwin();
  doupdate();
  drain_keys();
}

void TtyTerminal::release() {
  if (screen_ == nullptr) return;
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
  restore_.restore_settings();
  restore_.disarm();
  sigprocmask(SIG_SETMASK, &outside_mask_, nullptr);
}

// Curses learns of a resize from SIGWINCH; held back outside the wait, it cannot slip in
// between the last look at the keyboard and the sleep.
void TtyTerminal::hold_resizes() {
  sigset_t resize;
  sigemptyset(&resize);
  sigaddset(&resize, SIGWINCH);
  sigprocmask(SIG_BLOCK, &resize, &outside_mask_);
  resize_let_in_ = outside_mask_;
  sigdelset(&resize_let_in_, SIGWINCH);
}

int TtyTerminal::poll_key() {
  collect(keys_.empty() ? Clock::duration(poll_wait) : Clock::duration::zero());
  return take_oldest_key();
}

// One sleep for all the polls: a key ends it, and the time it took tells how many polls it
// stands for, one per poll period, as though the keyboard had been polled all along.
Terminal::PolledKeys TtyTerminal::poll_key_within(int polls) {
  polls = std::max(polls, 1);
  const Clock::time_point start = Clock::now();
  if (!keys_.empty()) collect(Clock::duration::zero());
  sleep_until(start + poll_wait * polls, true);
  if (keys_.empty()) return {no_key, polls};
  const auto polls_gone = (Clock::now() - start) / poll_wait;
  return {take_oldest_key(), static_cast<int>(std::min<Clock::rep>(polls_gone, polls - 1))};
}

// Keys typed ahead are taken at once; otherwise the wait sleeps until something comes.
int TtyTerminal::wait_key() {
  collect(keys_.empty() ? forever : Clock::duration::zero());
  while (keys_.empty()) collect(forever);
  return take_oldest_key();
}

int TtyTerminal::take_oldest_key() {
  if (keys_.empty()) return no_key;
  const int key = keys_.front();
  keys_.pop_front();
  return key;
}

void TtyTerminal::discard_waiting_key() {
  collect(Clock::duration::zero());
  if (!keys_.empty()) keys_.pop_front();
}

// Sleeps for the whole length, waking only to take keys, signals and resizes.
void TtyTerminal::wait_for(Clock::duration length) { sleep_until(Clock::now() + length, false); }

// Sleeps until `end`, waking only to take keys, signals and resizes; with `key_ends_it`, a key
// taken (or one already waiting) ends it early.
void TtyTerminal::sleep_until(Clock::time_point end, bool key_ends_it) {
  for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
    if (key_ends_it && !keys_.empty()) return;
    collect(end - now);
  }
}

// Shows the screen, then one poll of the keyboard and the signal pipe (with no timer when the
// timeout is `forever`) and every key that came.
void TtyTerminal::collect(Clock::duration timeout) {
  if (screen_ == nullptr) throw Stop(exit_input_ended, "the terminal has been given back");
  paint(shown_model());
  timeout = within_escape_delay(timeout);
  timespec wait = {};
  if (timeout != forever) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(timeout).count();
    wait = {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
  }
  pollfd fds[2] = {{keyboard_fd, POLLIN, 0}, {signals_.wake_fd(), POLLIN, 0}};
  // A resize is let in only here, so it always wakes the wait and is never missed.
  const int ready = ::ppoll(fds, 2, timeout == forever ? nullptr : &wait, &resize_let_in_);
  if (ready < 0 && errno != EINTR) stop(exit_input_ended, "the terminal cannot be polled");
  if (ready > 0 && (fds[1].revents & POLLIN)) signals_.drain();
  check_signals();
  if (ready < 0) drain_keys();  // curses has a resize to report
  if (ready > 0) check_keyboard(fds[0].revents);
  settle_escape();
  paint(shown_model());  // a resize or a resume while waiting shows at once
}

// A frame, then whatever the browser page is due, so the message never falls inside a frame.
void TtyTerminal::paint(const ScreenModel& model) {
  painter_.paint(model);
  send_page_message();
}

// Everything is painted again at the next painting, and the page's latest message sent again
// (a reconnected page asks for a repaint and has lost what it was sent).
void TtyTerminal::repaint_all() {
  painter_.repaint_all();
  page_message_due_ = true;
}

void TtyTerminal::send_page_message() {
  if (!page_source_) return;
  if (std::string fresh = page_source_(); !fresh.empty()) {
    page_message_ = std::move(fresh);
    page_message_due_ = true;
  }
  if (!page_message_due_ || page_message_.empty()) return;
  page_message_due_ = false;
  std::fwrite(page_message_.data(), 1, page_message_.size(), stdout);
  std::fflush(stdout);
}

// The page is a screen model of its own; the game's model is not touched while it shows.
int TtyTerminal::show_page(std::string_view page) {
  page_ = std::make_unique<ScreenModel>();
  page_->feed(page);
  painter_.switch_model();
  return wait_key();
}

// Only the cells where the page and the game's screen differ are painted again.
void TtyTerminal::close_page() {
  page_.reset();
  painter_.switch_model();
  if (screen_ != nullptr) paint(model_);
}

// A sequence begun holds the wait no longer than the escape delay, so that a lone Escape
// arrives and a sequence cut short never swallows the keys that come after it.
Clock::duration TtyTerminal::within_escape_delay(Clock::duration timeout) const {
  if (!key_reader_.pending()) return timeout;
  const Clock::duration left = std::max(Clock::duration::zero(), escape_deadline_ - Clock::now());
  return timeout == forever ? left : std::min(timeout, left);
}

// Past the escape delay, a sequence left unfinished is settled: a lone Escape becomes the key.
void TtyTerminal::settle_escape() {
  if (key_reader_.pending() && Clock::now() >= escape_deadline_) pass_on(key_reader_.flush());
}

void TtyTerminal::check_signals() {
  if (const int signal = signals_.stop_signal())
    stop(exit_after_signal(signal), stopped_by(signal));
  if (signals_.take_resumed()) repaint_all();
}

// A keyboard that reports a hang-up, or is readable yet yields nothing twice over, is gone:
// waiting on it again would spin.
void TtyTerminal::check_keyboard(short events) {
  if (events & (POLLHUP | POLLERR | POLLNVAL)) stop(exit_input_ended, terminal_gone);
  if (drain_keys() || !(events & POLLIN)) return;
  pollfd again = {keyboard_fd, POLLIN, 0};
  if (::poll(&again, 1, 0) < 0 || (again.revents & (POLLHUP | POLLERR | POLLNVAL)))
    stop(exit_input_ended, terminal_gone);
  if ((again.revents & POLLIN) && !drain_keys()) stop(exit_input_ended, terminal_gone);
}

// Whether any code came.
bool TtyTerminal::drain_keys() {
  bool any = false;
  for (int code = getch(); code != ERR; code = getch()) {
    take(code);
    any = true;
  }
  return any;
}

// Each code goes through the reader of escape sequences; while one is under way, the wait for
// its next byte is bounded by the escape delay from the last byte.
void TtyTerminal::take(int curses_code) {
  pass_on(key_reader_.take(curses_code));
  if (key_reader_.pending()) escape_deadline_ = Clock::now() + escape_delay;
}

// A key goes to the game, a resize or Ctrl-L repaints, and anything else is dropped.
void TtyTerminal::pass_on(const TtyKey& key) {
  switch (key.kind) {
    case TtyKey::Kind::key:
      // Keys pressed while the game cannot be seen are not the player's answers.
      if (!painter_.showing_notice()) keys_.push_back(key.code);
      break;
    case TtyKey::Kind::resized:
    case TtyKey::Kind::redraw:
      repaint_all();
      break;
    case TtyKey::Kind::ignored:
      break;
  }
}

void TtyTerminal::stop(int exit_status, std::string why) {
  release();
  throw Stop(exit_status, std::move(why));
}

}  // namespace

Result<std::unique_ptr<Terminal>> open_tty_terminal(LastScreen last_screen) {
  auto tty = std::make_unique<TtyTerminal>(last_screen);
  if (!tty->took_the_terminal())
    return failure("this terminal cannot show the game (is TERM set right?)");
  return std::unique_ptr<Terminal>(std::move(tty));
}

}  // namespace torvanex
