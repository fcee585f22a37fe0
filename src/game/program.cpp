// How each way out of the game becomes the program's end.
#include "game/program.hpp"

#include <exception>
#include <new>

#include "terminal/console.hpp"
#include "terminal/exit_status.hpp"

namespace torvanex {

namespace {

// An end no normal one shares: the terminal is given back, then one line says what went wrong.
ProgramExit internal_error(Terminal& terminal, const std::string& what) {
  terminal.release();
  return {false, exit_internal_error, "internal error: " + what};
}

}  // namespace

ProgramExit run_program(Terminal& terminal, const DriverOptions& options) {
  ProgramExit exit;
  try {
    Console console(terminal);
    exit = run_game(console, options);
  } catch (const Stop& ended) {
    terminal.release();
    return {false, ended.exit_status(), ""};
  } catch (const std::bad_alloc&) {
    return internal_error(terminal, "out of memory");
  } catch (const std::exception& error) {
    return internal_error(terminal, error.what());
  } catch (...) {
    return internal_error(terminal, "an unknown error");
  }
  terminal.release();
  return exit;
}

}  // namespace torvanex
