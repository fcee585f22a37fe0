// The almanac as a player meets it: "?" at a space-bar wait on a terminal that shows pages, the
// year's figures as the model computed them, and the history kept in a saved game.
#include "game/almanac.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/end_of_year_model.hpp"
#include "frontends/screen_model.hpp"
#include "support/game_states.hpp"
#include "support/memory_save_directory.hpp"
#include "support/scripted_game.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

using testing_support::game_options;
using testing_support::new_game_keys;
using testing_support::new_game_state;
using testing_support::one_term_keys;
using testing_support::play_until_keys_run_out;

ScreenModel page_screen(const std::string& page) {
  ScreenModel screen;
  screen.feed(page);
  return screen;
}

// The game played from `keys` on a terminal that shows pages, or on one that does not.
std::unique_ptr<TestTerminal> played(const std::string& keys, bool pages,
                                     const DriverOptions& options = game_options()) {
  auto t = std::make_unique<TestTerminal>(keys);
  if (pages) t->let_pages_show();
  play_until_keys_run_out(*t, options);
  return t;
}

// "?" and the page keys, at the waits of the first year's two reports and of the election won.
TEST(Almanac, OpensAtAWaitAndLeavesTheGameAsItWas) {
  const std::string rest = one_term_keys.substr(new_game_keys.size() + 2);
  const auto never_opened = played(one_term_keys, true);
  // On a person's terminal the page keys and the space bar that closes it are the page's own.
  const std::string with_almanac = new_game_keys + "?PN  " + "?  " + rest;
  const auto opened = played(with_almanac, true);
  // The game wrote the same stream, so it did the same things, with the same draws.
  EXPECT_TRUE(opened->bytes() == never_opened->bytes());
  EXPECT_EQ(opened->pages_closed(), 2);
  // A script's "?" is a key the wait ignores, as it always was.
  const auto scripted = played(new_game_keys + "? ? " + rest, false);
  EXPECT_TRUE(scripted->bytes() == never_opened->bytes());
  EXPECT_TRUE(scripted->pages_shown().empty());

  ASSERT_EQ(opened->pages_shown().size(), 4u);  // "?", "P", "N", then "?" once more
  const ScreenModel page = page_screen(opened->pages_shown()[0]);
  EXPECT_EQ(page.text(0, 0, 27), " ALMANAC   Ann MP (LABOUR) ");
  EXPECT_TRUE(page.reverse(0, 0));
  EXPECT_EQ(page.trimmed(2),
            " Tm Yr Unemp Infl%  RPI  $/#  Bal #M Pop Tax Ben Inf Une Bon Rule     Ben/Bench");
  EXPECT_EQ(page.text(3, 0, 6), "  1  1");
  EXPECT_NE(page.trimmed(3).find("opening  68.5/77"), std::string::npos) << page.trimmed(3);
  EXPECT_EQ(page.trimmed(23), " SPACE BAR: back to the game");
}

// The row of a year holds what the model left: the panel's figures and the rating's parts.
TEST(Almanac, AYearShowsTheModelsOwnFigures) {
  struct Case {
    const char* name;
    float old_age_pension, income_tax_rate, term, year;
    const char* rule;
  };
  for (const Case& c : {Case{"opening rating", 34.0f, 0.3f, 1, 1, "opening"},
                        Case{"pensions far behind", 20.0f, 0.3f, 2, 3, "pensions"},
                        Case{"income tax revolt", 34.0f, 0.45f, 2, 3, "tax /3"}}) {
    GameState s = new_game_state();
    s.old_age_pension = c.old_age_pension;
    s.income_tax_rate = c.income_tax_rate;
    s.term = c.term;
    s.year = c.year;
    RandomSource rng(5);
    run_end_of_year_model(s, rng);
    note_year_figures(s, true);
    const YearRecord& y = s.history.years.back();
    const PopularityReckoning& r = y.reckoning;
    EXPECT_EQ(y.popularity, s.popularity) << c.name;
    EXPECT_EQ(y.unemployment, s.unemployment) << c.name;
    EXPECT_EQ(r.inflation, std::max(0.0f, 20.0f - 100.0f * s.inflation)) << c.name;
    EXPECT_EQ(r.unemployment, std::max(0.0f, 25.0f - 10.0f * s.unemployment)) << c.name;
    const std::string row = page_screen(almanac_pages(s).back()).trimmed(3);
    EXPECT_NE(row.find(c.rule), std::string::npos) << c.name << ": " << row;
  }
}

// Years of a long game go to pages of their own, and the space bar is the only way back.
TEST(Almanac, ALongGameHasPages) {
  GameState s = new_game_state();
  for (int n = 0; n < 30; ++n) {
    s.term = 1.0f + static_cast<float>(n / 5);
    s.year = 1.0f + static_cast<float>(n % 5);
    note_year_figures(s, false);
  }
  const std::vector<std::string> pages = almanac_pages(s);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(page_screen(pages[0]).text(0, 68), "page 1 of 3 ");
  EXPECT_EQ(page_screen(pages[2]).trimmed(23), " SPACE BAR: back to the game    P: earlier years");
  TestTerminal t("xPPNq ");
  t.let_pages_show();
  t.out().set_pages([&] { return pages; });
  t.out().show_pages();
  // From the last page: two back, one forward; other keys turn nothing.
  ASSERT_EQ(t.pages_shown().size(), 6u);
  EXPECT_EQ(t.pages_shown()[3], pages[0]);
  EXPECT_EQ(t.pages_shown()[4], pages[1]);
  EXPECT_EQ(t.pages_closed(), 1);
}

// A game saved with its history shows its earlier years after the restore; an old save (its
// first eleven lines only) starts the almanac at the restore.
TEST(Almanac, TheHistoryComesBackWithASavedGame) {
  auto saves = std::make_shared<MemorySaveDirectory>();
  TestTerminal saving(one_term_keys + "3GAME\r");
  run_game(saving.out(), game_options(1, "00:00:00", saves));
  const std::string file = saves->files().at("GAME.TVX");
  size_t eleventh_end = 0;
  for (int i = 0; i < 11; ++i) eleventh_end = file.find('\n', eleventh_end) + 1;
  saves->add("OLD.TVX", file.substr(0, eleventh_end));

  // The last page holds the second term; P goes back to the first.
  const auto restored = played("YGAME\r?P", true, game_options(1, "00:00:00", saves));
  ASSERT_EQ(restored->pages_shown().size(), 2u);
  const ScreenModel page = page_screen(restored->pages_shown()[1]);
  std::string years;
  for (int row = 3; row < 3 + almanac_table_rows; ++row)
    if (!page.trimmed(row).empty())
      years += page.text(row, 0, 6) == "      " ? page.trimmed(row).substr(7) + "\n"
                                                : page.text(row, 0, 6) + "\n";
  EXPECT_EQ(years.substr(0, 7), "  1  1\n") << years;
  EXPECT_NE(years.find("  1  5\nNews: benefits falling behind inflation.\n"
                       "Election: 412 seats of 651; a landslide victory.\n"
                       "The last table declared 409 of 648; the result counts all.\n"),
            std::string::npos)
      << years;

  const auto old = played("YOLD\r?", true, game_options(1, "00:00:00", saves));
  ASSERT_EQ(old->pages_shown().size(), 1u);
  EXPECT_EQ(page_screen(old->pages_shown()[0]).text(3, 0, 6), "  2  1");
  EXPECT_EQ(page_screen(old->pages_shown()[0]).text(5, 0, 6), "      ");
}

}  // namespace
}  // namespace torvanex
