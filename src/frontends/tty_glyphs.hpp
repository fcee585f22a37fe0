// How the byte of a screen cell looks on a person's terminal: code page 437 as Unicode, or the
// nearest plain ASCII where the locale has no UTF-8.
#pragma once

namespace torvanex {

// The Unicode character of a byte: code page 437 above 127, "#" as the pound sign, and a blank
// for control codes so that nothing a cell holds can steer the terminal.
wchar_t cp437_glyph(unsigned char byte);

// The plain ASCII stand-in: "+" for box corners, "-" and "|" for lines, "#" for blocks.
char ascii_glyph(unsigned char byte);

// The character to paint for a byte, with or without UTF-8.
inline wchar_t tty_glyph(unsigned char byte, bool utf8) {
  return utf8 ? cp437_glyph(byte) : static_cast<wchar_t>(ascii_glyph(byte));
}

}  // namespace torvanex
