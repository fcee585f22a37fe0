// Reading the reference files that tests compare against, whole.
#pragma once

#include <string>

#include "support/file_contents.hpp"

namespace torvanex::testing_support {

// The whole of a file under tests/fixtures, byte for byte ("" when it is missing).
inline std::string read_fixture(const std::string& relative_path) {
  return file_contents(std::string(TORVANEX_FIXTURES) + "/" + relative_path);
}

}  // namespace torvanex::testing_support
