// Resuming a journaled game: a journal cut after any of its lines (or in the middle of one)
// resumes to the very screen the game showed at that point, and playing on gives the same
// stream, the same journal and the same saved game as the game that was never stopped.
#include "frontends/journal_terminal.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "game/program.hpp"
#include "game/version.hpp"
#include "seam/exit_status.hpp"
#include "support/fixture_file.hpp"
#include "support/scripted_game.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

using testing_support::file_contents;
using testing_support::game_options;
using testing_support::one_term_keys;

// A term, then the game saved and left: the journal's last line says it ended for good.
const std::string keys = one_term_keys + "3GAME\r";

// The lines of a journal without the times of its keys, which differ from run to run.
std::vector<std::string> lines_without_times(const std::string& journal) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = journal.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = journal.substr(at, end - at);
    if (line.starts_with("key ")) line = "key" + line.substr(line.find(' ', 4));
    lines.push_back(line);
  }
  return lines;
}

// The lines of a journal, each with its line feed.
std::vector<std::string> lines_of(const std::string& journal) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = journal.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(journal.substr(at, end + 1 - at));
  return lines;
}

std::size_t keys_in(const std::vector<std::string>& lines, std::size_t count) {
  std::size_t keys = 0;
  for (std::size_t i = 0; i < count; ++i) keys += lines[i].starts_with("key ") ? 1 : 0;
  return keys;
}

// Every cell, the cursor and its visibility.
void expect_same_screen(const ScreenModel& seen, const ScreenModel& wanted, const std::string& at) {
  for (int r = 0; r < ScreenModel::rows; ++r)
    for (int c = 0; c < ScreenModel::columns; ++c)
      ASSERT_EQ(seen.cell(r, c), wanted.cell(r, c)) << at << ": row " << r << " column " << c;
  EXPECT_EQ(seen.cursor_row(), wanted.cursor_row()) << at;
  EXPECT_EQ(seen.cursor_column(), wanted.cursor_column()) << at;
  EXPECT_EQ(seen.cursor_visible(), wanted.cursor_visible()) << at;
}

// A journal file of a test's own, removed with it.
class JournalFile {
 public:
  explicit JournalFile(const std::string& contents = "") {
    path_ = ::testing::TempDir() + "journal_XXXXXX";
    fd_ = ::mkstemp(path_.data());
    EXPECT_EQ(::write(fd_, contents.data(), contents.size()), ssize_t(contents.size()));
    ::close(fd_);
    fd_ = ::open(path_.c_str(), O_RDWR | O_APPEND);
  }
  JournalFile(const JournalFile&) = delete;
  JournalFile& operator=(const JournalFile&) = delete;
  ~JournalFile() {
    ::close(fd_);
    ::unlink(path_.c_str());
  }
  int fd() const { return fd_; }
  std::string contents() const { return file_contents(path_); }
  GameRecord record() const {
    const std::string text = contents();
    if (text.empty()) return {};
    Result<GameRecord> record = parse_game_record(text);
    EXPECT_TRUE(record) << record.why();
    return record ? *record : GameRecord{};
  }

 private:
  std::string path_;
  int fd_ = -1;
};

// The terminal under a journal that notes, whenever the game asks for its next event, how much
// of the stream was written by then and whether the game had been saved.
class MarkingTerminal : public TestTerminal {
 public:
  MarkingTerminal(std::string_view keys, const JournalFile& journal,
                  const MemorySaveDirectory& saves)
      : TestTerminal(keys), journal_(journal), saves_(saves) {}
  int poll_key() override {
    mark();
    return TestTerminal::poll_key();
  }
  // Before the event after `lines` lines of the journal: the bytes written, the saves made.
  void mark() {
    const std::size_t lines = lines_of(journal_.contents()).size();
    while (marks.size() <= lines) marks.push_back({bytes().size(), saves_.writes()});
  }
  struct Mark {
    std::size_t bytes;
    int saves;
  };
  std::vector<Mark> marks;

 private:
  const JournalFile& journal_;
  const MemorySaveDirectory& saves_;
};

// The game journaled by `journal` on `terminal`, with `saves`, until the keys run out.
ProgramExit play_journaled(
    Terminal& terminal, JournalFile& journal, std::shared_ptr<MemorySaveDirectory> saves,
    const std::function<void()>& before_event = [] {}) {
  JournalTerminal journaled(terminal, journal.fd(), journal.record(), "the journal", version());
  DriverOptions options = game_options(1, "00:00:00", saves);
  options.seeding = [&](std::uint32_t own) {
    before_event();
    return journaled.seed(own);
  };
  options.starting = [&] {
    before_event();
    journaled.starting();
  };
  options.replaying = [&] { return journaled.replaying(); };
  options.enter_when_stopped = false;
  ProgramExit exit = run_program(journaled, options);
  if (!exit.ended_for_good) return exit;
  if (std::string refused = journaled.ended_for_good(); !refused.empty())
    exit = {false, exit_bad_command_line, refused, false};
  return exit;
}

TEST(JournalTerminal, EveryCutResumesToTheScreenShownThenAndPlaysOnTheSame) {
  JournalFile whole;
  const auto saves = std::make_shared<MemorySaveDirectory>();
  MarkingTerminal t(keys, whole, *saves);
  EXPECT_EQ(play_journaled(t, whole, saves, [&] { t.mark(); }).status, exit_success);
  t.mark();
  const std::vector<std::string> lines = lines_of(whole.contents());
  ASSERT_EQ(lines.back(), end_line);
  ASSERT_GT(lines.size(), 100u);
  ASSERT_EQ(saves->writes(), 1);
  const std::string stream = t.bytes();

  // The heading and the version line are written at once: a journal holds both or neither.
  // A journal that says its game ended is never resumed.
  for (std::size_t cut = 0; cut < lines.size(); cut += cut == 0 ? 2 : 1) {
    // Cut after `cut` lines, and again in the middle of the next one.
    for (const bool mid_line : {false, true}) {
      if (mid_line && cut == 0) continue;  // a journal begins with its heading, whole
      std::string journal;
      for (std::size_t i = 0; i < cut; ++i) journal += lines[i];
      if (mid_line) journal += lines[cut].substr(0, lines[cut].size() / 2);
      const std::string at =
          "cut after line " + std::to_string(cut) + (mid_line ? " and a half" : "");
      JournalFile resumed(journal);
      const auto resumed_saves = std::make_shared<MemorySaveDirectory>();
      if (t.marks[cut].saves > 0) resumed_saves->add("GAME.TVX", saves->files().at("GAME.TVX"));
      TestTerminal on(std::string_view(keys).substr(keys_in(lines, cut)));
      const ProgramExit exit = play_journaled(on, resumed, resumed_saves);
      if (cut + 1 == lines.size()) {
        // Every key is there, but not the end: the game ends again as it is played, and a
        // journal that was not left at a wait for a key is refused, untouched.
        EXPECT_EQ(exit.status, exit_bad_command_line) << at;
        EXPECT_EQ(exit.message,
                  "the journal cannot be resumed: its events play the game to its end");
        EXPECT_EQ(resumed.contents(), journal) << at;
        continue;
      }
      EXPECT_EQ(exit.status, exit_success) << at;
      EXPECT_EQ(exit.message, "") << at;

      const std::string tail = stream.substr(t.marks[cut].bytes);
      ASSERT_GE(on.bytes().size(), tail.size()) << at;
      ASSERT_EQ(on.bytes().substr(on.bytes().size() - tail.size()), tail) << at;
      ScreenModel painted, shown_then;
      painted.feed(on.bytes().substr(0, on.bytes().size() - tail.size()));
      shown_then.feed(stream.substr(0, t.marks[cut].bytes));
      expect_same_screen(painted, shown_then, at);
      EXPECT_EQ(lines_without_times(resumed.contents()), lines_without_times(whole.contents()))
          << at;
      EXPECT_EQ(resumed_saves->files(), saves->files()) << at;
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// A game resumed and stopped again and again, a few keys at a time, plays as one that never
// stopped; its keys' times go on from where the journal left them.
TEST(JournalTerminal, ResumedAgainAndAgainPlaysAsOneGame) {
  JournalFile whole;
  TestTerminal t(one_term_keys);
  play_journaled(t, whole, std::make_shared<MemorySaveDirectory>());

  JournalFile journal;
  TestTerminal last;
  for (std::size_t at = 0; at < one_term_keys.size(); at += 7) {
    TestTerminal on(one_term_keys.substr(at, 7));
    play_journaled(on, journal, std::make_shared<MemorySaveDirectory>());
    if (at + 7 >= one_term_keys.size()) expect_same_screen(on.screen(), t.screen(), "last");
  }
  EXPECT_EQ(lines_without_times(journal.contents()), lines_without_times(whole.contents()));
}

// A journal that cannot be where a game waits is refused before anything is written or shown.
TEST(JournalTerminal, RefusesAJournalThatDoesNotStopAtAWaitForAKey) {
  const std::string beginning = record_beginning(version());
  const struct {
    std::string journal;
    const char* why;
  } cases[] = {
      {beginning + "start\nseed 1\nseed 2\nseed 3\nseed 4\n", "it holds seeds its keys never use"},
      {beginning + "start\nkey 0 32 0\n", "its keys go on past its seeds"},
  };
  for (const auto& c : cases) {
    JournalFile journal(c.journal);
    TestTerminal on("  ");
    const ProgramExit exit = play_journaled(on, journal, std::make_shared<MemorySaveDirectory>());
    EXPECT_EQ(exit.status, exit_bad_command_line) << c.journal;
    EXPECT_EQ(exit.message, std::string("the journal cannot be resumed: ") + c.why);
    EXPECT_EQ(on.bytes(), "") << c.journal;
    EXPECT_EQ(journal.contents(), c.journal);
  }
}

}  // namespace
}  // namespace torvanex
