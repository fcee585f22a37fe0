// The renderer of the pages of fixed text: a piece at a time, a row a line.
#include "shared_screens/page_table.hpp"

#include "seam/control_texts.hpp"

namespace torvanex::page_table {

namespace {

// Writes one piece of a row.
void write_piece(Output& out, const Piece& piece) {
  switch (piece.kind) {
    case Piece::Kind::none:
      break;
    case Piece::Kind::text:
      out.text(piece.words);
      break;
    case Piece::Kind::emphasis:
      out.emphasis(piece.words);
      break;
    case Piece::Kind::reverse:
      out.reverse(piece.words);
      break;
    case Piece::Kind::reverse_on:
      out.text(ctl::reverse_on);
      break;
    case Piece::Kind::reverse_off:
      out.text(ctl::reverse_off);
      break;
    case Piece::Kind::tab:
      out.tab(piece.count);
      break;
    case Piece::Kind::run:
      out.run(piece.glyph, piece.count);
      break;
  }
}

// Writes a row's pieces in order and ends the line.
void write_row(Output& out, const Row& row) {
  for (const Piece& piece : row) write_piece(out, piece);
  out.new_line();
}

}  // namespace

void write_page(Output& out, const Page& page) {
  if (page.new_line_before_clear) out.new_line();
  out.clear();
  for (const Row& row : page.rows) write_row(out, row);
}

}  // namespace torvanex::page_table
