// The hall of fame: the ten governments that lasted longest, their order, and the text of the
// file that keeps them. Pure: no file system, no clock.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "system/result.hpp"

namespace torvanex {

// How many governments the hall of fame keeps.
inline constexpr size_t hall_of_fame_places = 10;

// One government that has ended.
struct HallOfFameEntry {
  int years = 0;      // years in office
  int seats = 0;      // the party's seats at the last election it won; 0 if it won none
  int terms = 0;      // terms of office begun
  std::string date;   // when it ended, local time, "YYYY-MM-DD HH:MM"
  std::string name;   // the Prime Minister
  std::string party;  // without the blanks the game puts round it
  std::string ended;  // how it ended, in a few words
  bool operator==(const HallOfFameEntry&) const = default;
};

// Whether `a` stands above `b`: more years in office first, then more seats at the last
// election won, then the government that ended first.
bool ranks_above(const HallOfFameEntry& a, const HallOfFameEntry& b);

// Puts `entry` in its place below every entry that ranks as high, keeps the best ten, and
// returns the place it took (1 to 10), or 0 when it did not get in.
int enter_hall_of_fame(std::vector<HallOfFameEntry>& hall, HallOfFameEntry entry);

// The file's text: a heading line, then one line an entry, best first.
std::string hall_of_fame_text(const std::vector<HallOfFameEntry>& hall);

// The entries of a hall of fame file, best first; or why not, when the text is not one this
// game wrote (another program's file, a damaged one).
Result<std::vector<HallOfFameEntry>> read_hall_of_fame_text(std::string_view text);

// A text as an entry may hold it: no control characters (the file separates fields with tabs),
// at most 255 characters.
std::string hall_of_fame_field(std::string_view text);

}  // namespace torvanex
