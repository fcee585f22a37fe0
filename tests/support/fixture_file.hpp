// Reading the reference files that tests compare against.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace torvanex::testing_support {

// The whole of a file under tests/fixtures, byte for byte ("" when it is missing).
inline std::string read_fixture(const std::string& relative_path) {
  std::ifstream in(std::string(TORVANEX_FIXTURES) + "/" + relative_path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace torvanex::testing_support
