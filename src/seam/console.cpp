// Keyboard operations: the poll, typed lines and typed numbers.
#include "seam/console.hpp"

#include <cmath>
#include <cstdlib>
#include <regex>

namespace torvanex {

namespace {

using keys::backspace;
using keys::delete_key;
using keys::enter;
using keys::line_feed;

// Once a line is this long, further characters are dropped without an echo; Backspace and Enter
// still work.
constexpr size_t longest_line = 255;

// [blanks][+|-]digits[.digits][(E|e)[+|-]digits][blanks], with digits on at least one side of
// the point; the value must fit in single precision.
bool parse_number(const std::string& line, float& value) {
  // The whole line must match before strtof sees it, since strtof alone would take "inf", hex or
  // the front of "12abc". So "1." and ".5" pass, while "." and an empty line do not.
  static const std::regex form(R"( *[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)? *)");
  if (!std::regex_match(line, form)) return false;
  const float parsed = std::strtof(line.c_str(), nullptr);
  // "1E39" matches the form but overflows to infinity; it is refused and `value` stays as it was.
  if (std::isinf(parsed)) return false;
  value = parsed;
  return true;
}

}  // namespace

int Console::next_key(bool wait) {
  return pass_line_feed(wait ? terminal_.wait_key() : terminal_.poll_key(), wait);
}

int Console::pass_line_feed(int key, bool wait) {
  if (key == line_feed && skip_line_feed_) {
    // Cleared before reading again, so one LF at most is dropped: after CR LF LF the second LF
    // counts as a key.
    skip_line_feed_ = false;
    key = wait ? terminal_.wait_key() : terminal_.poll_key();
  }
  // A poll that found nothing keeps the flag, because the LF may still be on its way; a real key
  // ends the wait for it.
  if (key != Terminal::no_key) skip_line_feed_ = false;
  return key;
}

std::string Console::poll_key() {
  const int key = next_key(false);
  if (key == Terminal::no_key) return "";
  return std::string(1, static_cast<char>(key));
}

Console::PolledKey Console::poll_key_within(int polls) {
  const Terminal::PolledKeys polled = terminal_.poll_key_within(polls);
  const int key = pass_line_feed(polled.key, false);
  if (key == Terminal::no_key) {
    // A passed-over LF and a poll that found nothing after it: one more empty poll.
    const int passed_over = polled.key == Terminal::no_key ? 0 : 1;
    // An LF found after 3 empty polls, with nothing behind it, is reported as 4.
    return {"", polled.empty_polls + passed_over};
  }
  return {std::string(1, static_cast<char>(key)), polled.empty_polls};
}

std::string Console::wait_for_key(std::string_view accepted) {
  for (;;) {
    const int key = next_key(true);
    // no_key is tested first because -1 cast to char would become an ordinary byte value.
    if (key != Terminal::no_key && accepted.find(static_cast<char>(key)) != std::string_view::npos)
      return std::string(1, static_cast<char>(key));
  }
}

void Console::show_pages() {
  if (!pages_ || !terminal_.shows_pages()) return;
  const std::vector<std::string> pages = pages_();
  if (pages.empty()) return;
  constexpr std::string_view earlier = "Pp<,-";
  constexpr std::string_view later = "Nn>.+";
  // The empty list has returned above, so this cannot wrap below 0.
  size_t shown = pages.size() - 1;
  for (;;) {
    const int key = terminal_.show_page(pages[shown]);
    if (key == ' ' || key == Terminal::no_key) break;
    const char c = static_cast<char>(key);
    if (earlier.find(c) != std::string_view::npos && shown > 0) --shown;
    if (later.find(c) != std::string_view::npos && shown + 1 < pages.size()) ++shown;
  }
  terminal_.close_page();
}

std::string Console::read_text(std::string_view prompt, bool allow_comma) {
  text(prompt);
  std::string line = read_line(allow_comma);
  new_line();
  return line;
}

float Console::read_number() {
  text("? ");
  for (;;) {
    // Commas are let in here, but the number form has none, so "1,000" is echoed, then wiped at
    // Enter.
    std::string line = read_line(true);
    float value = 0;
    if (parse_number(line, value)) {
      new_line();
      return value;
    }
    wipe(line);
  }
}

std::string Console::read_line(bool allow_comma) {
  std::string line;
  for (;;) {
    const int code = next_key(true);
    if (code == Terminal::no_key) continue;
    if (code == enter || code == line_feed) {
      // Only a CR can have an LF behind it; a line ended by a bare LF leaves the next LF to count.
      skip_line_feed_ = code == enter;
      return line;
    }
    if (code == backspace || code == delete_key) {
      if (!line.empty()) {
        line.pop_back();
        text("\b \b");
      }
    } else if (code >= 32 && code <= 126 && line.size() < longest_line &&
               (allow_comma || code != ',')) {
      line += static_cast<char>(code);
      text(std::string_view(line).substr(line.size() - 1));
    }
  }
}

void Console::wipe(std::string_view typed) {
  // One erasure per character is enough because read_line keeps only printable ones, each echoed
  // in one position.
  for (size_t i = 0; i < typed.size(); ++i) text("\b \b");
}

}  // namespace torvanex
