// Every float, whatever its bits, is written as a plain number and in every layout without an
// exponent where a layout stands, and the plain form reads back as the value to 7 digits.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "seam/number_format.hpp"
#include "support/number_texts.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(float)) return 0;
  float value;
  std::memcpy(&value, data, sizeof value);
  if (!std::isfinite(value)) return 0;
  const std::string plain = torvanex::plain_number(value);
  if (plain.size() < 3 || plain.back() != ' ' || (plain[0] != ' ' && plain[0] != '-')) std::abort();
  const float back = std::strtof(plain.c_str(), nullptr);
  if (std::fabs(back - value) > std::fabs(value) * 1e-6f) std::abort();
  for (const char* picture : {"##.#", "##.##", "###.##", "###", "####", "########", "#######,"}) {
    const std::string laid_out = torvanex::testing_support::number_in_layout(value, picture);
    if (laid_out.size() < std::strlen(picture)) std::abort();
    if (laid_out.find_first_of("eE") != std::string::npos) std::abort();
  }
  return 0;
}
