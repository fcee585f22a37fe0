// Any byte stream, split anywhere, must leave the screen model whole: the cursor on the
// screen, and the same screen as the stream fed in one piece.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontends/screen_model.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using torvanex::ScreenModel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ScreenModel whole;
  whole.feed(bytes);
  ScreenModel split;
  const std::size_t cut = size == 0 ? 0 : data[0] % size;
  split.feed(bytes.substr(0, cut));
  split.feed(bytes.substr(cut));
  if (whole.cursor_row() < 0 || whole.cursor_row() >= ScreenModel::rows) std::abort();
  if (whole.cursor_column() < 0 || whole.cursor_column() >= ScreenModel::columns) std::abort();
  for (int r = 0; r < ScreenModel::rows; ++r)
    if (whole.text(r) != split.text(r)) std::abort();
  return 0;
}
