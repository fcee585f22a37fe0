// Whatever keys are typed, a typed number is finite or the keys simply run out.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "support/test_terminal.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  torvanex::TestTerminal terminal(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    for (;;)
      if (!std::isfinite(terminal.out().read_number())) std::abort();
  } catch (const torvanex::Stop&) {
  }
  return 0;
}
