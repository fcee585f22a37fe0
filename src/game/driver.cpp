// The driver: start-up, title, load-or-new prompt, the two paths into a game, and the loop over
// places (place.hpp) that restarts, hand-overs and saved-game faults come back to.
#include "game/driver.hpp"

#include <sys/random.h>

#include <cmath>
#include <ctime>
#include <exception>
#include <vector>

#include "election/election.hpp"
#include "game/almanac.hpp"
#include "game/end_of_term_menu.hpp"
#include "game/government_record.hpp"
#include "game/instructions.hpp"
#include "game/place.hpp"
#include "game/player_selection.hpp"
#include "game/saved_game_screens.hpp"
#include "game/wait_count.hpp"
#include "game/year_cycle.hpp"
#include "seam/control_texts.hpp"
#include "seam/exit_status.hpp"
#include "shared_screens/screen_elements.hpp"
#include "state/faults.hpp"
#include "state/game_state.hpp"
#include "state/new_game_defaults.hpp"
#include "state/random_source.hpp"
#include "state/saved_game_text.hpp"

namespace torvanex {

namespace {

// When a government ended, as the hall of fame keeps it.
constexpr const char* ended_at_format = "%Y-%m-%d %H:%M";

// The id of the `government`th government of a run whose seeds so far are `seeds`: the same
// seeds give the same id, and each government of the run another.
float government_id_from(const std::vector<std::uint32_t>& seeds, int government) {
  std::uint64_t mixed = 0x9e3779b97f4a7c15ULL * static_cast<std::uint64_t>(government);
  for (const std::uint32_t seed : seeds) {
    mixed ^= seed + 0x9e3779b97f4a7c15ULL + (mixed << 6) + (mixed >> 2);
    mixed *= 0xbf58476d1ce4e5b9ULL;
    mixed ^= mixed >> 31;
  }
  return 1.0f + static_cast<float>(mixed % static_cast<std::uint64_t>(highest_government_id));
}

// A government id from the system's random bytes (the clock, where there are none).
float drawn_government_id() {
  std::uint32_t bytes = 0;
  if (::getrandom(&bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
    bytes = static_cast<std::uint32_t>(std::time(nullptr));
  return 1.0f + static_cast<float>(bytes % static_cast<std::uint32_t>(highest_government_id));
}

class Driver {
 public:
  Driver(Console& con, const DriverOptions& options) : con_(con), options_(options) {
    con_.set_pages([this] { return almanac_pages(s_); });
    if (options_.page_figures)
      con_.terminal().set_page_source([this] { return options_.page_figures(s_); });
  }
  ~Driver() {
    con_.set_pages(nullptr);
    if (options_.page_figures) con_.terminal().set_page_source(nullptr);
  }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  ProgramExit run();

 private:
  Place start_up();
  Place load_or_new_prompt();
  Place load_path();
  Place new_game_path();
  Place year_cycle();
  Place election_night();
  Place end_of_term_menu();
  Place invalid_data();
  Place step(Place place);
  Place step_or_fault(Place place);

  void seed_with(float value);
  void set_up_routine();
  void cursor_up_new_line();
  void write_load_or_new_lines();
  void offer_key_or_space_bar(std::string_view key);
  void end_government(GameEnd how);
  void say_afterwards(const std::string& line);
  float new_government_id();

  Console& con_;
  const DriverOptions& options_;
  GameState s_;
  RandomSource rng_;

  // The driver's own fields; not part of the saved game.
  std::string time_text_;
  float seed_seconds_ = 0;
  WaitCount wait_;
  // Beyond the rules: every seed of this run, in order, and the governments it has begun, from
  // which a replayed game takes its governments' ids.
  std::vector<std::uint32_t> seeds_;
  int governments_ = 0;

  // What to say on stderr once the terminal is given back, after a fault that hands over.
  std::string exit_message_;
  // The government of this run has gone into the hall of fame (or could not).
  bool government_ended_ = false;
};

// A game stopped from outside leaves the hall of fame its government before the stop goes on,
// unless it is journaled and will go on.
ProgramExit Driver::run() {
  Place place = Place::start_up;
  std::exception_ptr stopped;
  try {
    while (place != Place::hand_over && place != Place::end) place = step_or_fault(place);
  } catch (const Stop&) {
    stopped = std::current_exception();
  }
  if (stopped) {
    if (options_.enter_when_stopped) end_government(GameEnd::left);
    std::rethrow_exception(stopped);
  }
  return {place == Place::hand_over, exit_success, exit_message_, true};
}

// Enters the government that has just ended, once, and tells the player where it came.
void Driver::end_government(GameEnd how) {
  if (!options_.hall_of_fame || government_ended_) return;
  government_ended_ = true;
  if (options_.replaying && options_.replaying()) return;
  const auto entry = government_record(s_, how, local_time_text(ended_at_format));
  if (!entry) return;
  std::vector<std::string> notes;
  const HallOfFamePlace place = options_.hall_of_fame->enter(*entry, notes);
  for (const std::string& note : notes) say_afterwards(note);
  if (place.place >= 0) say_afterwards(hall_of_fame_place_word(place, entry->years));
}

// A game whose seeds are given (--seed) or kept (a record, a journal, which a replay or a
// resumed game plays again) takes its id from them, so that it is the same government when it
// is played again; any other draws one.
float Driver::new_government_id() {
  ++governments_;
  if (!options_.numbers_governments) return 0.0f;
  float id = 0;
  if (options_.government_id)
    id = options_.government_id();
  else if (options_.seed || options_.seeding)
    id = government_id_from(seeds_, governments_);
  else
    id = drawn_government_id();
  return is_government_id(id) ? id : 1.0f;
}

void Driver::say_afterwards(const std::string& line) {
  if (options_.say_afterwards) options_.say_afterwards(line);
}

// One place, and the place after it. This is the one place a saved-game fault is caught; the
// handler only records where to go, and the next place draws whatever follows.
Place Driver::step_or_fault(Place place) {
  try {
    return step(place);
  } catch (const GameFault& fault) {
    // Data that divide by zero restart the game after the space bar; every other fault hands
    // over at once, saying on stderr what went wrong.
    if (fault.kind() == FaultKind::division_by_zero) return Place::invalid_data;
    exit_message_ = fault.what();
    return Place::hand_over;
  }
}

// Runs one place; the ends are not places that run.
Place Driver::step(Place place) {
  switch (place) {
    case Place::start_up:
      return start_up();
    case Place::load_or_new:
      return load_or_new_prompt();
    case Place::load_path:
      return load_path();
    case Place::new_game:
      return new_game_path();
    case Place::year_cycle:
      return year_cycle();
    case Place::election_night:
      return election_night();
    case Place::end_of_term_menu:
      return end_of_term_menu();
    case Place::invalid_data:
      return invalid_data();
    case Place::hand_over:
    case Place::end:
      break;
  }
  return place;
}

// Seeds the random source with the whole number nearest `value`, unless a fixed seed is given;
// a record or replay may put its own seed in its place.
void Driver::seed_with(float value) {
  const float whole = std::round(value);
  const std::uint32_t seed = options_.seed ? *options_.seed : static_cast<std::uint32_t>(whole);
  seeds_.push_back(options_.seeding ? options_.seeding(seed) : seed);
  rng_.seed(seeds_.back());
}

// The set-up routine: a waiting key thrown away and the new-game values, with their draws.
void Driver::set_up_routine() {
  con_.discard_waiting_key();
  apply_new_game_defaults(s_, rng_);
}

// A cursor-up and a new line, as the start-up writes them around its clear.
void Driver::cursor_up_new_line() {
  con_.text(ctl::cursor_up);
  con_.new_line();
}

Place Driver::start_up() {
  if (options_.starting) options_.starting();
  time_text_ = options_.time_of_day ? options_.time_of_day() : local_time_of_day();
  seed_seconds_ = static_cast<float>(std::atoi(time_text_.substr(6, 2).c_str()));
  seeds_.clear();  // a restart's governments are told apart by their count
  seed_with(seed_seconds_);

  con_.set_width(Output::narrow_width);
  s_ = GameState{};
  government_ended_ = false;
  wait_ = WaitCount{};

  cursor_up_new_line();
  con_.text(ctl::clear_screen);
  cursor_up_new_line();
  set_up_routine();
  con_.cursor_off();
  cursor_up_new_line();
  con_.text(ctl::startup_mode_1);
  con_.text(ctl::startup_mode_2);
  con_.new_line();
  draw_title_frame(con_);
  set_up_routine();  // its two draws replace those of the first run
  write_title_line(con_);
  con_.pause(pause_counts::title);
  con_.clear();
  return Place::load_or_new;
}

// The key in reverse video, then the space bar as the other choice; the line ends.
void Driver::offer_key_or_space_bar(std::string_view key) {
  con_.reverse(key);
  con_.text(" otherwise press the ");
  con_.reverse(" SPACE BAR ");
  con_.new_line();
}

// The two lines of the load-or-new prompt, then three cursor-ups and a new line.
void Driver::write_load_or_new_lines() {
  con_.move_cursor(19, 18);
  con_.text("If you wish to load a previously saved game");
  con_.new_line();
  con_.move_cursor(20, 18);
  con_.text("press ");
  offer_key_or_space_bar(" 'Y' ");
  for (int i = 0; i < 3; ++i) con_.text(ctl::cursor_up);
  con_.new_line();
}

// The time the player takes here becomes the seed of the game. A limit drawn below the count
// takes the load path without a key. The two lines are written on every pass, except while
// polls already slept through are counted: the screen shows them already.
Place Driver::load_or_new_prompt() {
  PromptPolls polls(con_);
  wait_.restart(rng_);
  for (;;) {
    if (wait_.over_limit()) return Place::load_path;
    if (!polls.catching_up()) write_load_or_new_lines();
    if (wait_.spent()) {
      wait_.restart(rng_);
      continue;
    }
    const std::string key = polls.next(wait_, rng_);
    if (key == "Y" || key == "y") return Place::load_path;
    if (key == " ") return Place::new_game;
    wait_.climb();
  }
}

Place Driver::load_path() {
  con_.clear();
  wait_.count += seed_seconds_;
  seed_with(wait_.count);
  // A file that is not there sends the player back to the prompt, with a new limit and step.
  if (!load_game(con_, s_, *options_.saves)) return Place::load_or_new;
  // A game saved before governments had ids goes on as one that has its own from now on.
  if (s_.government_id == 0) s_.government_id = new_government_id();
  con_.set_width(Output::wide_width);
  return Place::year_cycle;
}

// The instructions offer, then the player and the party; the year cycle follows.
Place Driver::new_game_path() {
  con_.clear();
  con_.cursor_on();
  con_.new_line();
  con_.set_width(Output::wide_width);
  seed_with(wait_.count);
  con_.move_cursor(19, 6);
  con_.text("If you need instructions type ");
  offer_key_or_space_bar(" 'H' ");
  if (con_.wait_for_key("Hh ") != " ") show_instructions_and_wait(con_);
  con_.cursor_on();
  con_.text(ctl::clear_screen);
  con_.new_line();
  con_.row8();
  con_.new_line();
  select_player_and_party(con_, s_, rng_);
  s_.government_id = new_government_id();
  return Place::year_cycle;
}

// Whether law and order broke down or the fifth year is over, an election is due.
Place Driver::year_cycle() {
  switch (run_year_cycle(con_, s_, rng_)) {
    case CycleEnd::law_and_order_broke_down:
    case CycleEnd::fifth_year:
      return Place::election_night;
  }
  return Place::election_night;
}

// A run of further elections is this place coming round again, never a deeper call.
Place Driver::election_night() {
  switch (run_election(con_, s_, rng_)) {
    case ElectionOutcome::re_elected:
      return Place::end_of_term_menu;
    case ElectionOutcome::further_election:
      return Place::election_night;
    case ElectionOutcome::play_again:
      end_government(GameEnd::lost_election);
      return Place::start_up;
    case ElectionOutcome::hand_over:
      end_government(GameEnd::lost_election);
      return Place::hand_over;
    case ElectionOutcome::end:
      end_government(GameEnd::lost_election);
      return Place::end;
  }
  return Place::end;
}

Place Driver::end_of_term_menu() {
  switch (run_end_of_term_menu(con_, s_, *options_.saves)) {
    case MenuChoice::continued:
      return Place::year_cycle;
    case MenuChoice::retired:
      end_government(GameEnd::retired);
      return Place::hand_over;
    case MenuChoice::saved:
      say_afterwards(options_.names_folders
                         ? "Saved as " + s_.file_name + ".TVX in " +
                               ctl::with_controls_shown(options_.saves->where()) + "."
                         : "Saved as " + s_.file_name + ".");
      return Place::hand_over;
  }
  return Place::end;
}

Place Driver::invalid_data() {
  end_government(GameEnd::invalid_data);
  show_invalid_data_and_wait(con_);
  return Place::start_up;
}

}  // namespace

ProgramExit run_game(Console& con, const DriverOptions& options) {
  Driver driver(con, options);
  return driver.run();
}

std::string local_time_of_day() { return local_time_text("%H:%M:%S"); }

std::string local_time_text(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

}  // namespace torvanex
