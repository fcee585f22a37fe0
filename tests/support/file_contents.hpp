// Reading a file whole: the files a test's program wrote or installed.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace torvanex::testing_support {

// The whole of the file at `path`, byte for byte ("" when it is missing).
inline std::string file_contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace torvanex::testing_support
