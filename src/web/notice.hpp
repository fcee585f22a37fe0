// The notices the server sends a page as text frames: {"notice": KIND, "text": WHAT TO SHOW}.
#pragma once

#include <string>
#include <string_view>

namespace torvanex::web {

// Pairs a kind, which the page can tell notices apart by, with the sentence to show a player. Both
// members are views that own nothing; the constants below view string literals, which last as long
// as the program, so they can be passed by reference at any time. PlaySession::tell turns one into
// JSON and queues it as a text frame. Kinds are shared on purpose: "full" and "ended" each come
// with more than one text.
struct Notice {
  std::string_view kind;
  std::string_view text;
};

inline constexpr Notice full_notice{"full", "The server is full. Try again in a little while."};
inline constexpr Notice address_full_notice{
    "full", "Too many games are open from your address. Close one and try again."};
inline constexpr Notice idle_notice{"idle", "The game has ended after a long time without a key."};
inline constexpr Notice ended_notice{"ended", "The game has ended."};
inline constexpr Notice elsewhere_notice{"elsewhere",
                                         "Your game is open in another tab or window."};
inline constexpr Notice taken_over_notice{
    "taken over", "Your game has been taken over by another tab or window."};
inline constexpr Notice no_game_notice{"ended", "No game could be started. Try again later."};
inline constexpr Notice restarting_notice{
    "restarting", "The server is restarting; your game will go on in a moment."};
inline constexpr Notice resumed_notice{"resumed", "Your game goes on where you left it."};
inline constexpr Notice open_elsewhere_notice{
    "open elsewhere", "Your game is open on another server. Close it there and try again."};
// PlaySession::game_over sends this instead of ended_notice when the game exits with
// exit_bad_command_line.
inline constexpr Notice unresumable_notice{
    "ended",
    "Your game could not go on from its journal, which has been kept aside. Reload the page for a "
    "new game."};

// The notice as the JSON text a page reads.
std::string notice_json(const Notice& notice);

}  // namespace torvanex::web
