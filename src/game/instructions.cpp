// The six instruction pages: the text of each page as a table of rows for the page renderer.
#include "game/instructions.hpp"

#include "seam/control_texts.hpp"
#include "shared_screens/page_table.hpp"
#include "shared_screens/screen_elements.hpp"

namespace torvanex {

namespace {

using namespace page_table;

// Keeps the instruction text as constant data and the control flow apart from it: pieces make up
// rows, rows make up one table per page, and the list of pages fixes the order in which a single
// loop shows them. Nothing is computed from the game, so a change of wording touches a table only.
// The box pieces come first because the first table is itself constexpr and can use only pieces
// that are already declared and constant. The four corners are used once each, in the top and
// bottom rows of that table's box.
constexpr Piece corner_tl = glyph(ctl::double_top_left);
constexpr Piece corner_tr = glyph(ctl::double_top_right);
constexpr Piece corner_bl = glyph(ctl::double_bottom_left);
constexpr Piece corner_br = glyph(ctl::double_bottom_right);
// Serves as both edges of the box. The left one opens the row and the right one follows tab(78),
// so the text between them may take at most 76 characters: with the edge in column 1, a text of 76
// ends in column 77 and leaves column 78 free. The longest label row now takes 74.
constexpr Piece side = glyph(ctl::double_vertical);
// The width ties the top and bottom rows to the tab(78) of the rows between them: 1 corner + 76
// double lines + 1 corner = 78 columns, which puts the right corners above and below the right
// edge. A different width needs the same change in each of those tabs, or the box no longer
// closes.
constexpr Piece rule = run(ctl::double_horizontal, 76);

// clang-format off
// The game and the status panel, with a picture of the panel's box.
constexpr Row game_and_status_panel[] = {
  {},
  {tab(28), reverse(" TORVANEX ")},
  {},
  {text("You are Prime Minister and Chancellor of the United Kingdom and your aim is to")},
  {text("stay in office as long as possible. Each term of office is 5 years although")},
  {text("this may be cut short if you mishandle the country's economy.")},
  {},
  {text("At the beginning of the exercise you will be asked to enter your name and to")},
  {text("select the Political Party you wish to represent. The screen will then be set")},
  {text("up with full details of the state of the country as you have inherited it from")},
  {text("your predecessor in office. The details will be as follows:")},
  {},
  {corner_tl, rule, corner_tr},
  {side, tab(78), side},
  {side, text("  Term in office            Social Reforms (no.)    Year of term"), tab(78), side},
  {side, text("  Unemployment (millions)                           Inflation (%)"), tab(78), side},
  {side, text("  Retail Price Index to date                        Exchange Rate ($/#)"), tab(78), side},
  {side, text("  Popularity Rating out of 100                      Acc. Balance (+/-# m.)"), tab(78), side},
  {side, tab(78), side},
  {corner_bl, rule, corner_br},
  {},
};

// The country profile and the shopping basket.
constexpr Row yearly_reports[] = {
  {},
  {emphasis("COUNTRY PROFILE")},
  {},
  {text("The following information will be displayed:-")},
  {text("Population including children and OAPs in millions")},
  {text("Number of companies currently in business.")},
  {text("Tax income detailing the revenue from income, corporation, value added and")},
  {text("excise taxes")},
  {text("Expenditure as a total of the "), emphasis("previous"), text(" year.")},
  {text("Balance (income less expenditure) which will be tranferred into the CURRENT")},
  {text("ACCOUNT Balance")},
  {text("Those figures should prove useful when policy making.")},
  {},
  {},
  {emphasis("SHOPPING BASKET")},
  {},
  {text("The current prices of various products will be displayed together with the")},
  {text("adjusted Retail Price Index (RPI) and average income figures. All these")},
  {text("figures take into account INFLATION and TAX CHANGES and should be useful when")},
  {text("preparing your budget")},
  {},
};

// Budget day: the taxes and their help screen.
constexpr Row taxes[] = {
  {},
  {},
  {emphasis("BUDGET DAY (TAXES)")},
  {},
  {text("A list of taxes and the present rate will be displayed and you will have the")},
  {text("opportunity to make changes. You will also be offered some help with your")},
  {text("plans if you select the HELP screen. There the decrease or increase in treasury")},
  {text("income will be shown as an amount related to tax changes. This information")},
  {text("will only be available once per term year, before any changes. Please keep your")},
  {text("tax and other changes within reason otherwise the computer may decide to")},
  {text("interfere! Try to balance your need for extra income against the need to con-")},
  {text("trol INFLATION and UNEMPLOYMENT and maintain a reasonable EXCHANGE RATE.")},
  {text("Please bear in mind that too high an exchange rate may be damaging.")},
  {},
  {},
};

// Budget day: the benefits, then the reforms. The blanks at the ends of the last four rows
// widen their reverse block to an even edge.
constexpr Row benefits_and_reforms[] = {
  {},
  {emphasis("BUDGET DAY (BENEFITS)")},
  {},
  {text("A list of benefits will be displayed and here also you will have the chance to")},
  {text("examine the costs of changes you may be contemplating. You may alter benefits")},
  {text("as you think fit but you should keep in line with inflation otherwise your")},
  {text("POPULARITY may be affected.")},
  {},
  {emphasis("REFORM OPPORTUNITIES")},
  {},
  {text("A list of capital and social expenditure options will be offered and you must")},
  {text("decide on which one you wish to spend money. Spending less than #250 m. on any")},
  {text("one option will have little impact. Please remember to adjust your spending")},
  {text("in line with INFLATION. ")},
  {},
  {reverse_on(), text(" Each year a REFORM will be selected as being especially important             ")},
  {text(" and if you have included it in your own programme as well as spent sufficient ")},
  {text(" funds on it, a "), emphasis("SOCIAL REFORM"), text(" will be recognised. This will be worth quite     ")},
  {text(" a number of extra  votes at the next Election.                                "), reverse_off()},
  {},
  {},
};

// Second thoughts on the budget, and what the end of the year brings.
constexpr Row end_of_year[] = {
  {},
  {},
  {},
  {text("When you have finished,  unless you have been successful in obtaining a SOCIAL")},
  {text("REFORM, you will have the opportunity, once only, to change your mind and alter")},
  {text("the taxes, benefits, and social reform spending.")},
  {emphasis("END OF YEAR")},
  {},
  {text("At the end of each year the computer will calculate the effects of your changes")},
  {text("and will display amended INDICATORS including your popularity. At the end of")},
  {text("your stay in office in year 5 an election will be held. If the conditions are")},
  {text("right you may be given the opportunity of adjusting your Election MANIFESTO")},
  {text("to improve your popularity. An election may be called earlier if you mishandle")},
  {text("the Country and the Economy.")},
  {},
  {},
};

// The election night and the choices after a win.
constexpr Row election[] = {
  {emphasis("ELECTION NIGHT")},
  {},
  {text("Election results will soon start to arrive and the seat totals for each Party")},
  {text("gradually incremented. The number of Seats you win will be a direct reflection")},
  {text("on your performance over your period of office. Although your Popularity rating")},
  {text("is important, so too are the other indicators.")},
  {},
  {text("Once all the seats have been declared, the computer will decide which Party or")},
  {text("Parties have a workable majority. If you have a majority then you are")},
  {text("re-elected and may continue in office for a further term. But, at this stage")},
  {text("you may do one of the following:")},
  {},
  {tab(17), text("A. Continue.")},
  {tab(17), text("B. Retire.")},
  {tab(17), text("C. Save the details of this session on disc to continue later.")},
  {},
  {text("Should you decide to save the details, you will be asked for the name you wish")},
  {text("to use for the file which will be created. Please use a maximum of 8 letters,")},
  {text("perhaps employing a version of your own name for subsequent recall.")},
  {},
  {},
};

// The order here is the order on the screen, and a table that is not listed here is not shown. The
// tables differ in length, for example 21 rows for the status panel and 15 for the taxes, so an
// entry names its table and gives no row count. The last entry alone has its flag set, and its
// table is also the only one that starts with text instead of an empty row.
constexpr Page pages[] = {
  {false, game_and_status_panel},
  {false, yearly_reports},
  {false, taxes},
  {false, benefits_and_reforms},
  {false, end_of_year},
  {true,  election},
};
// clang-format on

// A page from the top of a cleared screen, held until the space bar is pressed.
void show_page_and_wait(Console& con, const Page& page) {
  // The rows have to go out in table order, because display state can carry over from one to the
  // next: the page on benefits turns reverse video on in one row and off at the end of the row
  // three further down. Each table that turns it on also turns it off, so it does not reach the
  // wait or the following page.
  write_page(con, page);
  // Holds the page just written, since the loop goes straight on to the next one when this
  // returns. A Stop raised during the wait is not caught here: it abandons the remaining pages and
  // travels up to the handler in program.cpp.
  wait_for_space(con);
}

}  // namespace

// Returns only after the last page has been acknowledged, so the caller gets control back after
// six presses of the space bar. There is no way to skip ahead or turn back.
void show_instructions_and_wait(Console& con) {
  for (const Page& page : pages) show_page_and_wait(con, page);
}

}  // namespace torvanex
