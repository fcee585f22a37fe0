// Screen elements that many screens share: the title screen's two halves, the news banner, a
// centred reversed line and the space-bar wait.
#pragma once

#include <string_view>

#include "seam/console.hpp"

namespace torvanex {

// The lengths of the game's pauses, in counts.
namespace pause_counts {
inline constexpr int title = 5000;     // the title screen
inline constexpr int message = 4000;   // events, banners and the file-name messages
inline constexpr int campaign = 3000;  // the weeks to the election
}  // namespace pause_counts

// The block frame of the title screen on rows 2 to 12; the start-up leaves the cursor at row 2.
void draw_title_frame(Output& out);
// " TORVANEX " with emphasis on row 8, then row 9 of the frame again.
void write_title_line(Output& out);
// "** NEWS **" sweeping across the row below the current one, then the bell.
void show_news_banner(Output& out);
// `text` in reverse video centred over the 80 columns (tab 40 - length / 2, a half going up),
// then a new line.
void write_centred_reverse_line(Output& out, std::string_view text);
// The key that opens the almanac at a space-bar wait, beyond the rules.
inline constexpr char almanac_key = '?';

// "Press SPACE BAR to continue." on row 22; only the space bar goes on (the almanac key shows
// the almanac on a person's terminal, and changes nothing).
void wait_for_space(Console& con);

}  // namespace torvanex
