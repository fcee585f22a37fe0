// How each way out of the game becomes the program's end.
#include "game/program.hpp"

#include <exception>
#include <new>

#include "seam/console.hpp"
#include "seam/exit_status.hpp"

namespace torvanex {

namespace {

// An end no normal one shares: one line says what went wrong.
ProgramExit internal_error(const std::string& what) {
  return {false, exit_internal_error, "internal error: " + what};
}

// The game run to its end, whichever way it ends; each handler only says how it ended.
ProgramExit run_to_its_end(Terminal& terminal, const DriverOptions& options) {
  try {
    Console console(terminal);
    return run_game(console, options);
  } catch (const Stop& stop) {
    return {false, stop.exit_status(), stop.message()};
  } catch (const std::bad_alloc&) {
    return internal_error("out of memory");
  } catch (const std::exception& error) {
    return internal_error(error.what());
  } catch (...) {
    return internal_error("an unknown error");
  }
}

}  // namespace

ProgramExit run_program(Terminal& terminal, const DriverOptions& options) {
  const ProgramExit exit = run_to_its_end(terminal, options);
  terminal.release();
  return exit;
}

}  // namespace torvanex
