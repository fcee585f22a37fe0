// How long the waits of a person's terminal last: the game's pace, which a replay keeps too.
#pragma once

#include <chrono>

namespace torvanex::tty_pace {

// One poll of the keyboard at the load-or-new prompt, whose count advances once a poll.
inline constexpr std::chrono::milliseconds poll_wait{10};
// The pause after each refresh of the election night's table.
inline constexpr std::chrono::milliseconds step_wait{20};
// One count of a pause: 5000 counts are 2.5 s.
inline constexpr std::chrono::microseconds pause_count{500};

}  // namespace torvanex::tty_pace
