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

// How many of those one player's governments may take, where the file names its players (a web
// server's shared hall of fame): no player pushes every other out by playing again and again.
inline constexpr size_t hall_of_fame_places_a_player = 3;

// One government that has ended.
struct HallOfFameEntry {
  int years = 0;      // years in office
  int seats = 0;      // the party's seats at the last election it won; 0 if it won none
  int terms = 0;      // terms of office begun
  std::string date;   // when it ended, local time, "YYYY-MM-DD HH:MM"
  std::string name;   // the Prime Minister
  std::string party;  // without the blanks the game puts round it
  std::string ended;  // how it ended, in a few words
  // Which government it was (the game keeps it through saves), so that a government that ends
  // again, from a saved game, holds one place; 0 in entries older than the id.
  int government = 0;
  // Whose it was, where one hall of fame is shared (the web server's key for the player); empty
  // in a player's own hall of fame.
  std::string player;
  bool operator==(const HallOfFameEntry&) const = default;
};

// Where a government stands once it has been entered.
struct HallOfFamePlace {
  int place = 0;         // 1 to 10, or 0 when it is not in the hall of fame
  bool earlier = false;  // the place is that of the same government's better earlier result
  bool operator==(const HallOfFamePlace&) const = default;
};

// Whether `a` stands above `b`: more years in office first, then more seats at the last
// election won, then the government that ended first.
bool ranks_above(const HallOfFameEntry& a, const HallOfFameEntry& b);

// Puts `entry` in its place below every entry that ranks as high and keeps the best ten, and
// says where the government stands. The same government (the same id and player) holds one
// place: a better result takes the place of its earlier one, a result no better leaves the hall
// as it was. A player whose entries are named keeps at most hall_of_fame_places_a_player, their
// best.
HallOfFamePlace enter_hall_of_fame(std::vector<HallOfFameEntry>& hall, HallOfFameEntry entry);

// The file's text: a heading line, then one line an entry, best first.
std::string hall_of_fame_text(const std::vector<HallOfFameEntry>& hall);

// The entries of a hall of fame file, best first; or why not, when the text is not one this
// game wrote (another program's file, a damaged one).
Result<std::vector<HallOfFameEntry>> read_hall_of_fame_text(std::string_view text);

// A text as an entry may hold it: no control characters (the file separates fields with tabs),
// at most 255 characters.
std::string hall_of_fame_field(std::string_view text);

// A player's key as an entry may hold it: letters and digits, at most 64 (none for an entry of
// a game that names no player).
bool is_hall_of_fame_player(std::string_view key);

}  // namespace torvanex
