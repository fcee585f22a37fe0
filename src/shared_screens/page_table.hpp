// A small renderer for pages of fixed text: each page is a table of rows, each row a few pieces
// (texts, attributes, tabs and runs of one character), so that a page of the game reads like
// its layout.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "seam/output.hpp"

namespace torvanex::page_table {

// One part of a row: a text (plain, emphasised or in reverse video), a switch of reverse video,
// a tab, or a run of one character.
struct Piece {
  enum class Kind { none, text, emphasis, reverse, reverse_on, reverse_off, tab, run };
  Kind kind = Kind::none;
  std::string_view words{};
  char glyph = 0;
  int count = 0;
};

// A row of at most four pieces, ended by a new line; an empty row is just the new line.
using Row = std::array<Piece, 4>;

// The rows of one page, written from the top of a cleared screen.
struct Page {
  bool new_line_before_clear = false;  // a new line goes out before the screen is cleared
  std::span<const Row> rows;
};

// The pieces a row is written with.
constexpr Piece text(std::string_view s) { return {Piece::Kind::text, s}; }
constexpr Piece emphasis(std::string_view s) { return {Piece::Kind::emphasis, s}; }
constexpr Piece reverse(std::string_view s) { return {Piece::Kind::reverse, s}; }
constexpr Piece reverse_on() { return {Piece::Kind::reverse_on}; }
constexpr Piece reverse_off() { return {Piece::Kind::reverse_off}; }
constexpr Piece tab(int n) { return {Piece::Kind::tab, {}, 0, n}; }
constexpr Piece run(char c, int n) { return {Piece::Kind::run, {}, c, n}; }
constexpr Piece glyph(char c) { return run(c, 1); }

// Clears the screen and writes the page's rows in order; it waits for nothing.
void write_page(Output& out, const Page& page);

}  // namespace torvanex::page_table
