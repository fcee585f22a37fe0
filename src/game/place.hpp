// The places of the driver's loop, and the one way a screen deep inside a place leaves it at
// once. Elections, restarts and exits are transfers between places, never calls that return,
// so nothing recurses from term to term or from one further election to the next.
#pragma once

namespace torvanex {

enum class Place {
  start_up,          // the title screen: a new run with all state discarded
  load_or_new,       // the prompt whose waiting time seeds the game
  load_path,         // the load screen and the restored game
  new_game,          // instructions, then the player and party
  year_cycle,        // one pass a year until an election is due
  election_night,    // the campaign when due, the count and the result
  end_of_term_menu,  // continue, retire, or save and leave
  invalid_data,      // a saved game's data divided by zero: the message, then a restart
  hand_over,         // the program ends and ORVALE starts in its place
  end,               // the program ends
};

// Thrown by a screen that must leave its place at once; the driver's loop goes on at `to`.
struct Transfer {
  Place to;
};

}  // namespace torvanex
