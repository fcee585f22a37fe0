// How the game ends as a program: an error that escapes it gives the terminal back first and
// ends with a status of its own, unlike the end of a script's keys.
#include "game/program.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/game_options.hpp"
#include "support/test_terminal.hpp"

namespace torvanex {
namespace {

// A terminal whose first pause (the title's) meets the given failure, and that notes whether
// it was given back.
class FailingTerminal : public TestTerminal {
 public:
  explicit FailingTerminal(std::function<void()> fail) : fail_(std::move(fail)) {}
  void pause(int) override { fail_(); }
  void release() override { released = true; }
  bool released = false;

 private:
  std::function<void()> fail_;
};

struct Ending {
  const char* name;
  std::function<void()> fail;
  int status;
  std::string message;
};

TEST(Program, EachWayOutGivesTheTerminalBackWithItsOwnStatus) {
  const std::vector<Ending> endings = {
      {"memory exhausted", [] { throw std::bad_alloc(); }, 70, "internal error: out of memory"},
      {"an exception", [] { throw std::logic_error("no such screen"); }, 70,
       "internal error: no such screen"},
      {"something not an exception", [] { throw 7; }, 70, "internal error: an unknown error"},
      {"the keys ran out", [] { throw Stop(1); }, 1, ""},
      {"a signal", [] { throw Stop(143, "stopped by signal 15 (Terminated)"); }, 143,
       "stopped by signal 15 (Terminated)"},
  };
  for (const Ending& e : endings) {
    FailingTerminal terminal(e.fail);
    const ProgramExit exit = run_program(terminal, testing_support::game_options());
    EXPECT_TRUE(terminal.released) << e.name;
    EXPECT_EQ(exit.status, e.status) << e.name;
    EXPECT_EQ(exit.message, e.message) << e.name;
    EXPECT_FALSE(exit.hand_over) << e.name;
  }
}

}  // namespace
}  // namespace torvanex
