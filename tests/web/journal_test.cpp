// Games that are never lost: every game the server runs is journaled, and a server killed at any
// wait of a game (with or without its games) and started again on the same data folder gives
// each player the very screen they left; damaged journals are set aside, and "new game" begins
// afresh.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/fixture_file.hpp"
#include "support/scripted_game.hpp"
#include "support/shell_command.hpp"
#include "web/game_journals.hpp"
#include "web/game_prompts.hpp"
#include "web/players.hpp"
#include "web/web_client.hpp"

namespace {

using namespace torvanex::web_testing;
namespace fs = std::filesystem;
using torvanex::testing_support::file_contents;
using torvanex::testing_support::new_game_keys;
using torvanex::testing_support::one_term_keys;
using torvanex::testing_support::reforming_year_keys;
using torvanex::testing_support::run_shell;

// The kinds of wait a game can be killed at, each reached by its keys (with seed 4 the first
// prompt waits long before it takes the load path by itself).
struct Wait {
  const char* kind;
  std::string keys;
  int seed;
  const char* shows;  // what the screen shows there
};

const std::vector<Wait>& waits() {
  static const std::vector<Wait> all = {
      {"the load-or-new prompt", "", 4, load_or_new},
      {"the name entry, half typed", "  An", 4, "PLEASE ENTER YOUR NAME"},
      {"a space-bar wait", new_game_keys, 1, "SPACE BAR"},
      {"a typed number, half typed", new_game_keys + "    110", 1, ""},
      {"the end-of-term menu", one_term_keys, 1, ""},
  };
  return all;
}

// Killed at every kind of wait, the server alone and then with every game, a restart on the same
// data folder resumes every player's game on the very screen they left.
TEST(Journals, AServerKilledAtAnyWaitResumesEveryGameOnItsScreen) {
  for (const bool with_games : {false, true}) {
    ServerProcess first;
    const std::string data = first.data();
    std::vector<std::string> shown;
    std::vector<std::unique_ptr<Client>> clients;
    for (std::size_t i = 0; i < waits().size(); ++i) {
      play_into_journal(data, player(int(i)), waits()[i].keys, waits()[i].seed);
      clients.push_back(std::make_unique<Client>());
      ASSERT_TRUE(clients.back()->open(first.port(), player(int(i)).cookie()));
      EXPECT_TRUE(clients.back()->read_until(waits()[i].shows)) << waits()[i].kind;
      shown.push_back(screen_of(*clients.back()));
    }
    first.kill(with_games);
    ServerProcess again({}, data);
    for (std::size_t i = 0; i < waits().size(); ++i) {
      Client back;
      ASSERT_TRUE(back.open(again.port(), player(int(i)).cookie()));
      if (!waits()[i].keys.empty()) EXPECT_EQ(back.next_notice(), "resumed") << waits()[i].kind;
      EXPECT_EQ(screen_of(back), shown[i]) << waits()[i].kind << (with_games ? ", games too" : "");
    }
  }
}

// Killed during the election count, which waits for no key: the key that began it is in the
// journal, so the game resumes at the result, as a game that was never stopped shows it.
TEST(Journals, AServerKilledDuringTheCountResumesAtTheResult) {
  const std::string to_the_count = new_game_keys + reforming_year_keys + reforming_year_keys +
                                   reforming_year_keys + reforming_year_keys + " ";
  ServerProcess first;
  const std::string data = first.data();
  play_into_journal(data, player(1), to_the_count);
  play_into_journal(data, player(2), to_the_count + " ");
  Client counting;
  ASSERT_TRUE(counting.open(first.port(), player(1).cookie()));
  counting.read_until_quiet();
  counting.send_keys(" ");
  EXPECT_TRUE(counting.read_until("Total seats declared"));
  first.kill(true);
  ServerProcess again({}, data);
  Client back, never_stopped;
  ASSERT_TRUE(back.open(again.port(), player(1).cookie()));
  ASSERT_TRUE(never_stopped.open(again.port(), player(2).cookie()));
  const std::string result = screen_of(back);
  EXPECT_NE(result.find("RESULT"), std::string::npos) << result;
  EXPECT_EQ(result, screen_of(never_stopped));
}

// A damaged journal is set aside with a line in the log and the player gets a new game; nobody
// else notices, and the server goes on.
TEST(Journals, ADamagedJournalIsSetAsideAndANewGameBegins) {
  ServerProcess server;
  const std::string data = server.data();
  const std::string heading = "torvanex record 1\n";
  const std::vector<std::string> damaged = {
      "torvanex rec",                                                        // cut in its heading
      heading + "seed 1\nkey 0 3\x01 0\n",                                   // a flipped byte
      heading + "version 0.0.1\nstart\nseed 1\nkey 0 32 0\n",                // another version
      heading + "seed 1\nkey 31536000001 32 0\n",                            // a year-long wait
      heading + "seed 1\nseed 2\nseed 3\nseed 4\nseed 5\nseed 6\nseed 7\n",  // seeds never used
      heading + std::string(20 << 20, 'k'),                                  // far too large
  };
  // The bystander waits past the first prompt, where a long wait cannot take the load path.
  Client bystander;
  ASSERT_TRUE(open_past_the_first_prompt(bystander, server.port()));
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    const Player p = player(int(100 + i));
    const fs::path journal = journal_of(data, p);
    fs::create_directories(journal.parent_path());
    { std::ofstream(journal, std::ios::binary) << damaged[i]; }
    Client c;
    ASSERT_TRUE(c.open(server.port(), p.cookie()));
    // The game itself refuses what only a replay shows: that notice ends the visit.
    if (c.read_until(title, 5s)) {
      EXPECT_FALSE(fs::exists(journal) && file_contents(journal) == damaged[i]) << i;
    } else {
      Client next;
      ASSERT_TRUE(next.open(server.port(), p.cookie()));
      EXPECT_TRUE(next.read_until(title)) << i;
    }
    bool kept_aside = false;
    for (const auto& file : fs::directory_iterator(journal.parent_path()))
      kept_aside |= file.path().filename().string().starts_with("game.journal.damaged-") &&
                    file_contents(file.path()) == damaged[i];
    EXPECT_TRUE(kept_aside) << i;
  }
  EXPECT_TRUE(server.log_says("journal set aside")) << server.log();
  bystander.send_keys(" ");
  EXPECT_TRUE(bystander.read_until(name_prompt));
}

// "new game" abandons the journal (kept aside, its government in the hall of fame) and a new
// game begins on the same connection, with nothing of the old one.
TEST(Journals, ANewGameAbandonsTheJournalAndBeginsAfresh) {
  ServerProcess server;
  const std::string data = server.data();
  play_into_journal(data, player(1), new_game_keys + "     N     N");
  Client c;
  ASSERT_TRUE(c.open(server.port(), player(1).cookie()));
  EXPECT_EQ(c.next_notice(), "resumed");
  c.read_until_quiet();
  c.send_text("new game");
  EXPECT_TRUE(c.read_until(load_or_new));
  const fs::path folder = journal_of(data, player(1)).parent_path();
  bool abandoned = false;
  for (int i = 0; i < 500 && !abandoned; ++i) {
    for (const auto& file : fs::directory_iterator(folder))
      abandoned |= file.path().filename().string().starts_with("game.journal.abandoned-") &&
                   file_contents(file.path()).ends_with("end\n");
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(abandoned);
  EXPECT_NE(http_get(server.port(), "/scores").body.find("\"Ann\""), std::string::npos)
      << http_get(server.port(), "/scores").body;
}

// Ctrl-C in the game's terminal is the player ending the game: its journal is abandoned, and the
// next visit begins a new game instead of resuming it.
TEST(Journals, CtrlCEndsTheGameForGood) {
  ServerProcess server;
  play_into_journal(server.data(), player(1), new_game_keys);
  Client c;
  ASSERT_TRUE(c.open(server.port(), player(1).cookie()));
  EXPECT_EQ(c.next_notice(), "resumed");
  c.read_until_quiet(250ms);
  c.send_keys("\x03");
  EXPECT_EQ(c.next_notice(), "ended");
  EXPECT_TRUE(server.log_says("journal abandoned"));
  Client next;
  ASSERT_TRUE(next.open(server.port(), player(1).cookie()));
  EXPECT_TRUE(next.read_until(load_or_new));
}

// A drain tells every page the server is restarting and answers /healthz with 503; the games
// end whole and, once the server is back, every page finds its game where it was.
TEST(Journals, ADrainEndsEveryGameWholeAndTheyAllGoOn) {
  const std::vector<std::string> options = {"--max-per-ip", "100"};
  ServerProcess first(options);
  const std::string data = first.data();
  constexpr int players = 60;
  constexpr int looked_at = 6;  // every sixth player's screen is compared whole
  std::vector<std::unique_ptr<Client>> clients;
  std::vector<std::string> shown(players);
  for (int i = 0; i < players; ++i) {
    // Each at a point of its own in the first year.
    play_into_journal(data, player(i), new_game_keys + std::string(std::size_t(i % 5), ' '));
    clients.push_back(std::make_unique<Client>());
    ASSERT_TRUE(clients.back()->open(first.port(), player(i).cookie()));
  }
  for (int i = 0; i < players; i += looked_at)
    shown[std::size_t(i)] = screen_of(*clients[std::size_t(i)]);
  ::kill(first.pid(), SIGTERM);
  EXPECT_EQ(clients[0]->next_notice(), "restarting");
  EXPECT_EQ(http_get(first.port(), "/healthz").status, 503);
  EXPECT_EQ(first.stop(), 0);
  ServerProcess again(options, data);
  for (int i = 0; i < players; ++i) {
    Client back;
    ASSERT_TRUE(back.open(again.port(), player(i).cookie()));
    EXPECT_EQ(back.next_notice(), "resumed") << i;
    if (i % looked_at == 0) EXPECT_EQ(screen_of(back), shown[std::size_t(i)]) << i;
  }
}

// A journal whose player has not come back for --keep-days is abandoned when the server starts
// (its government enters the hall of fame), and a journal kept aside that long is removed.
TEST(Journals, JournalsExpireAfterTheDaysTheyAreKept) {
  const torvanex::testing_support::ScratchFolder folder("expiry");
  const std::string data = folder / "data";
  { ServerProcess making_the_secret({}, data); }
  play_into_journal(data, player(1), new_game_keys + "     N     N");
  const fs::path journal = journal_of(data, player(1));
  const fs::path old_aside = journal.parent_path() / "game.journal.finished-20200101T000000";
  { std::ofstream(old_aside) << "torvanex record 1\nend\n"; }
  run_shell("touch -d '40 days ago' " + journal.string() + " " + old_aside.string());
  ServerProcess server({}, data);
  bool abandoned = false;
  for (int i = 0; i < 500 && !abandoned; ++i) {
    for (const auto& file : fs::directory_iterator(journal.parent_path()))
      abandoned |= file.path().filename().string().starts_with("game.journal.abandoned-") &&
                   file_contents(file.path()).ends_with("end\n");
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(abandoned);
  EXPECT_FALSE(fs::exists(journal));
  EXPECT_FALSE(fs::exists(old_aside));
  EXPECT_NE(http_get(server.port(), "/scores").body.find("\"Ann\""), std::string::npos);
}

// While another server that shares the data folder runs the player's game, this one says so.
TEST(Journals, AGameRunningOnAnotherServerIsOpenElsewhere) {
  ServerProcess first;
  ServerProcess second({}, first.data());
  Client here;
  ASSERT_TRUE(here.open(first.port(), player(1).cookie()));
  EXPECT_TRUE(here.read_until(load_or_new));
  Client there;
  ASSERT_TRUE(there.open(second.port(), player(1).cookie()));
  EXPECT_EQ(there.next_notice(), "open elsewhere");
  EXPECT_EQ(http_get(second.port(), "/healthz").status, 200);
}

// Each running game holds its journal's lock itself, so that the server keeps two descriptors a
// game (its connection and its terminal). (Another server sees the journal held, as above.)
TEST(Journals, EachGameHoldsItsJournalAndTheServerTwoDescriptorsAGame) {
  ServerProcess first;
  const auto descriptors = [&] {
    const auto listed = fs::directory_iterator("/proc/" + std::to_string(first.pid()) + "/fd");
    return std::distance(fs::begin(listed), fs::end(listed));
  };
  const auto before = descriptors();
  constexpr int games = 6;
  std::vector<std::unique_ptr<Client>> clients;
  for (int i = 0; i < games; ++i) {
    clients.push_back(std::make_unique<Client>());
    ASSERT_TRUE(clients.back()->open(first.port(), player(i).cookie()));
    ASSERT_TRUE(clients.back()->read_until(load_or_new));
  }
  EXPECT_EQ(descriptors(), before + 2 * games);
  const std::vector<pid_t> running = first.children();
  ASSERT_EQ(running.size(), std::size_t(games));
  for (const pid_t game : running)
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(game) + "/fd/3").filename(), "lock");
}

}  // namespace
