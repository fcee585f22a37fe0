// A sink that keeps what it is given, so a test can read back the bytes an Output wrote.
#pragma once

#include <string>
#include <string_view>

#include "seam/terminal.hpp"

namespace torvanex::testing_support {

class StringSink : public ByteSink {
 public:
  void write(std::string_view bytes) override { bytes_.append(bytes); }
  const std::string& bytes() const { return bytes_; }
  void clear() { bytes_.clear(); }

 private:
  std::string bytes_;
};

}  // namespace torvanex::testing_support
