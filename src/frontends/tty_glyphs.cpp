// Code page 437 to Unicode, and Unicode box and block characters to ASCII.
#include "frontends/tty_glyphs.hpp"

#include <array>

#include "seam/control_texts.hpp"

namespace torvanex {

namespace {

// clang-format off
constexpr std::array<char16_t, 128> upper_half = {
  u'Ç', u'ü', u'é', u'â', u'ä', u'à', u'å', u'ç', u'ê', u'ë', u'è', u'ï', u'î', u'ì', u'Ä', u'Å',
  u'É', u'æ', u'Æ', u'ô', u'ö', u'ò', u'û', u'ù', u'ÿ', u'Ö', u'Ü', u'¢', u'£', u'¥', u'₧', u'ƒ',
  u'á', u'í', u'ó', u'ú', u'ñ', u'Ñ', u'ª', u'º', u'¿', u'⌐', u'¬', u'½', u'¼', u'¡', u'«', u'»',
  u'░', u'▒', u'▓', u'│', u'┤', u'╡', u'╢', u'╖', u'╕', u'╣', u'║', u'╗', u'╝', u'╜', u'╛', u'┐',
  u'└', u'┴', u'┬', u'├', u'─', u'┼', u'╞', u'╟', u'╚', u'╔', u'╩', u'╦', u'╠', u'═', u'╬', u'╧',
  u'╨', u'╤', u'╥', u'╙', u'╘', u'╒', u'╓', u'╫', u'╪', u'┘', u'┌', u'█', u'▄', u'▌', u'▐', u'▀',
  u'α', u'ß', u'Γ', u'π', u'Σ', u'σ', u'µ', u'τ', u'Φ', u'Θ', u'Ω', u'δ', u'∞', u'φ', u'ε', u'∩',
  u'≡', u'±', u'≥', u'≤', u'⌠', u'⌡', u'÷', u'≈', u'°', u'∙', u'·', u'√', u'ⁿ', u'²', u'■', u'\u00A0',
};
// clang-format on

constexpr char16_t pound_sign = u'£';

}  // namespace

wchar_t cp437_glyph(unsigned char byte) {
  if (byte >= 128) return upper_half[byte - 128];
  if (ctl::is_control_code(byte)) return L' ';
  // The terminal the game was made for showed code 35 as the pound sign.
  if (byte == '#') return pound_sign;
  return byte;
}

char ascii_glyph(unsigned char byte) {
  if (ctl::is_control_code(byte)) return ' ';
  if (byte < 128) return static_cast<char>(byte);
  const char16_t glyph = upper_half[byte - 128];
  if (glyph == u'─' || glyph == u'═') return '-';
  if (glyph == u'│' || glyph == u'║') return '|';
  if (glyph >= u'─' && glyph <= u'╬') return '+';  // corners, tees and crossings
  if (glyph >= u'▀' && glyph <= u'■') return '#';  // blocks, shades and the small square
  if (glyph == u'\u00A0') return ' ';
  return '?';
}

}  // namespace torvanex
