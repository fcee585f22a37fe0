// How the cells of the game screen look on a person's terminal, with and without UTF-8.
#include "frontends/tty_glyphs.hpp"

#include <gtest/gtest.h>

#include "seam/control_texts.hpp"

namespace torvanex {
namespace {

struct GlyphCase {
  unsigned char byte;
  wchar_t unicode;
  char ascii;
};

// clang-format off
const GlyphCase glyph_cases[] = {
  {static_cast<unsigned char>(ctl::full_block),          L'█', '#'},
  {static_cast<unsigned char>(ctl::upper_half_block),    L'▀', '#'},
  {static_cast<unsigned char>(ctl::lower_half_block),    L'▄', '#'},
  {static_cast<unsigned char>(ctl::double_top_left),     L'╔', '+'},
  {static_cast<unsigned char>(ctl::double_top_right),    L'╗', '+'},
  {static_cast<unsigned char>(ctl::double_bottom_left),  L'╚', '+'},
  {static_cast<unsigned char>(ctl::double_bottom_right), L'╝', '+'},
  {static_cast<unsigned char>(ctl::double_horizontal),   L'═', '-'},
  {static_cast<unsigned char>(ctl::double_vertical),     L'║', '|'},
  {static_cast<unsigned char>(ctl::small_square),        L'■', '#'},
  {0xC4, L'─', '-'}, {0xB3, L'│', '|'}, {0xC5, L'┼', '+'}, {0xB0, L'░', '#'},
  {0x80, L'Ç', '?'}, {0x9C, L'£', '?'}, {0xE1, L'ß', '?'}, {0xFF, L'\u00A0', ' '},
  {'#', L'£', '#'},  // the pound sign of the terminal the game was made for
  {'A', L'A', 'A'}, {' ', L' ', ' '}, {'~', L'~', '~'},
  // Control codes never reach the real terminal.
  {0x1B, L' ', ' '}, {0x07, L' ', ' '}, {0x0A, L' ', ' '}, {0x7F, L' ', ' '},
};
// clang-format on

TEST(TtyGlyphs, ShowsEachByteAsItsCodePage437CharacterOrTheAsciiStandIn) {
  for (const GlyphCase& c : glyph_cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(tty_glyph(c.byte, true), c.unicode);
    EXPECT_EQ(tty_glyph(c.byte, false), static_cast<wchar_t>(c.ascii));
  }
}

TEST(TtyGlyphs, EveryUpperByteIsAPrintableCharacterInBothForms) {
  for (int byte = 128; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    EXPECT_GE(cp437_glyph(static_cast<unsigned char>(byte)), 0xA0);
    const char ascii = ascii_glyph(static_cast<unsigned char>(byte));
    EXPECT_TRUE(ascii >= 32 && ascii < 127);
  }
}

}  // namespace
}  // namespace torvanex
