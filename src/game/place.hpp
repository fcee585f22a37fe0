// The places of the driver's loop. This is how control moves through the game:
// - each place is a function of the driver that returns the next place; elections, restarts
//   and exits are such returns, never calls, so nothing recurses from term to term or from one
//   further election to the next;
// - a screen deep inside a place returns what happened or must happen next up to its place (an
//   event's `AfterEvent`, the year cycle's `CycleEnd`, the election's `ElectionOutcome`, the
//   end-of-term menu's `MenuChoice`), and only the driver turns it into a Place: no file but
//   the driver's includes this one;
// - a saved-game fault (`GameFault`) leaves a place at once and is caught in one place only,
//   the driver's loop, which goes on at the invalid-data place or the silent end;
// - `Stop` (the input is gone, a signal came, a replay was ended) leaves the game at once and
//   carries its exit status and reason to main; the driver only notes it on the way, enters the
//   government of the run in the hall of fame once the handler is left, and lets it go on.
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

}  // namespace torvanex
