// The last-resort restore: plain writes and tcsetattr, safe inside a signal handler.
#include "frontends/tty_restore.hpp"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace torvanex {

namespace {

// The signals of a crash, a failed check or a trap: the program cannot go on to its own end.
constexpr int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};

// What a signal handler needs, kept where it can reach it.
volatile std::sig_atomic_t guard_armed = 0;
int guard_input_fd = -1;
int guard_output_fd = -1;
termios guard_settings{};
bool guard_settings_ok = false;
char leave_texts[256] = {};
size_t leave_length = 0;
std::terminate_handler previous_terminate = nullptr;

void emergency_restore() {
  if (!guard_armed) return;
  guard_armed = 0;
  size_t sent = 0;
  while (sent < leave_length) {
    const ssize_t n = ::write(guard_output_fd, leave_texts + sent, leave_length - sent);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  if (guard_settings_ok) tcsetattr(guard_input_fd, TCSANOW, &guard_settings);
}

void on_crash(int signal) {
  emergency_restore();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// The standard handler still says which exception escaped, now on a usable screen.
void on_terminate() {
  emergency_restore();
  if (previous_terminate) previous_terminate();
  std::abort();
}

void install_once() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action = {};
  action.sa_handler = on_crash;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int signal : crash_signals) sigaction(signal, &action, nullptr);
  previous_terminate = std::set_terminate(on_terminate);
  std::atexit(emergency_restore);
}

}  // namespace

std::string without_padding(std::string_view text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t close = text.find('>', i);
    if (text.substr(i, 2) == "$<" && close != std::string_view::npos) {
      i = close;
      continue;
    }
    plain += text[i];
  }
  return plain;
}

std::string terminal_text(const char* capability) {
  const char* text = tigetstr(const_cast<char*>(capability));
  if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return "";
  return without_padding(text);
}

// curses' own buffered output of one byte: exported by libtinfo (since 5.8) though its headers
// do not declare it. putp() would go through stdio instead, and curs_set() flushes at once.
extern "C" int _nc_outch_sp(SCREEN* curses_screen, int byte);

// Curses has already switched when it hands out its description; the texts are emptied where
// curses keeps them, so that it never switches again.
void stay_on_one_terminal_screen() {
  for (const char* capability : {"smcup", "rmcup"}) {
    char* text = tigetstr(const_cast<char*>(capability));
    if (text != nullptr && text != reinterpret_cast<char*>(-1)) text[0] = '\0';
  }
}

void send_terminal_text(SCREEN* curses_screen, const char* capability) {
  const std::string text = terminal_text(capability);
  if (!text.empty() && curses_screen != nullptr)
    tputs_sp(curses_screen, text.c_str(), 1, _nc_outch_sp);
}

TtyRestore::TtyRestore(int input_fd, int output_fd) : input_fd_(input_fd), output_fd_(output_fd) {
  saved_ok_ = tcgetattr(input_fd, &saved_) == 0;
}

void TtyRestore::arm() {
  const std::string leave = terminal_text("sgr0") + terminal_text("cnorm") + terminal_text("rmkx") +
                            terminal_text("rmcup");
  leave_length = std::min(leave.size(), sizeof leave_texts);
  std::memcpy(leave_texts, leave.data(), leave_length);
  guard_input_fd = input_fd_;
  guard_output_fd = output_fd_;
  guard_settings = saved_;
  guard_settings_ok = saved_ok_;
  install_once();
  guard_armed = 1;
}

void TtyRestore::disarm() { guard_armed = 0; }

void TtyRestore::restore_settings() const {
  if (saved_ok_) tcsetattr(input_fd_, TCSANOW, &saved_);
}

}  // namespace torvanex
