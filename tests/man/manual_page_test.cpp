// The manual pages: they format without a warning and say what the programs do, with the
// programs' own options, exit statuses and version, and the README's exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/version.hpp"
#include "seam/exit_status.hpp"
#include "support/fixture_file.hpp"
#include "support/shell_command.hpp"

namespace {

namespace fs = std::filesystem;
using torvanex::testing_support::file_contents;
using torvanex::testing_support::have_program;
using torvanex::testing_support::run_shell;

// A manual page and the program it describes.
struct Page {
  std::string name;     // torvanex.6
  std::string program;  // the built program, which may not be built here
  std::vector<std::string> sections;
};

// Shown with a failure: the page.
void PrintTo(const Page& page, std::ostream* os) { *os << page.name; }

const std::vector<std::string> common_sections = {"NAME",    "SYNOPSIS", "DESCRIPTION",
                                                  "OPTIONS", "FILES",    "SEE ALSO"};

const std::vector<Page> pages = {
    {"torvanex.6", TORVANEX_BINARY, {"ENVIRONMENT", "EXIT STATUS", "THE HAND-OVER TO ORVALE"}},
    {"torvanex-web.6",
     TORVANEX_BUILD_DIR "/torvanex-web",
     {"WHAT IT SERVES", "SIGNALS", "EXIT STATUS", "DIAGNOSTICS"}},
};

std::string page_path(const Page& page) { return TORVANEX_SOURCE_DIR "/man/" + page.name; }

// Every run of blanks and line ends as one blank: a line the page wraps reads as one line.
std::string folded(const std::string& text) {
  return std::regex_replace(text, std::regex("[ \n]+"), " ");
}

// The page as plain text, as a reader sees it on an ASCII terminal.
std::string page_text(const Page& page) {
  return run_shell("groff -man -Tascii -P-cbou " + page_path(page)).out;
}

// One section of the page's text, from its heading to the next one.
std::string section(const std::string& text, const std::string& heading) {
  const auto start = text.find("\n" + heading + "\n");
  if (start == std::string::npos) return "";
  const std::string rest = text.substr(start + heading.size() + 1);
  std::smatch next;
  return std::regex_search(rest, next, std::regex("\n[A-Z]")) ? rest.substr(0, next.position())
                                                              : rest;
}

struct Formatter {
  const char* program;
  std::string command;  // run on a page; prints nothing but what it warns about
};

// Shown with a failure: the command that was run.
void PrintTo(const Formatter& formatter, std::ostream* os) { *os << formatter.command; }

// Both formatters on both pages.
std::vector<Formatter> formatters() {
  std::vector<Formatter> all;
  for (const Page& page : pages) {
    all.push_back({"groff", "groff -ww -z -man " + page_path(page)});
    all.push_back(
        {"man", "MANWIDTH=80 man --warnings -P cat -l " + page_path(page) + " >/dev/null"});
  }
  return all;
}

class ManualPageFormats : public testing::TestWithParam<Formatter> {};

TEST_P(ManualPageFormats, WithoutAnyWarning) {
  if (!have_program(GetParam().program)) GTEST_SKIP() << GetParam().program << " is not installed";
  const auto run = run_shell(GetParam().command);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(Formatters, ManualPageFormats, testing::ValuesIn(formatters()));

class ManualPage : public testing::TestWithParam<Page> {};

// Every option that --help lists is in the synopsis, with the word for its value, and has an
// entry under OPTIONS.
TEST_P(ManualPage, NamesEveryOptionOfTheProgram) {
  if (!have_program("groff")) GTEST_SKIP() << "groff is not installed";
  if (!fs::exists(GetParam().program)) GTEST_SKIP() << GetParam().program << " is not built";
  const std::string text = page_text(GetParam());
  const std::string synopsis = folded(section(text, "SYNOPSIS"));
  const std::string options = section(text, "OPTIONS");
  const std::string help = run_shell(GetParam().program + " --help").out;
  std::smatch usage;
  const std::string usage_line =
      std::regex_search(help, usage, std::regex("usage: [^\n]*")) ? usage.str() : help;
  const std::regex option("(--[a-z-]+)( [A-Z][A-Z:]*)?");
  std::set<std::string> seen;
  for (auto it = std::sregex_iterator(usage_line.begin(), usage_line.end(), option);
       it != std::sregex_iterator(); ++it) {
    EXPECT_NE(synopsis.find(it->str()), std::string::npos) << it->str() << " is not in SYNOPSIS";
    EXPECT_NE(options.find("\n       " + (*it)[1].str()), std::string::npos)
        << (*it)[1] << " is not described";
    seen.insert((*it)[1]);
  }
  EXPECT_TRUE(seen.count("--help") && seen.count("--version")) << usage_line;
}

// Every section a reader looks for is there, and the footer names this version.
TEST_P(ManualPage, HasItsSectionsAndVersion) {
  if (!have_program("groff")) GTEST_SKIP() << "groff is not installed";
  const std::string text = page_text(GetParam());
  std::vector<std::string> sections = common_sections;
  sections.insert(sections.end(), GetParam().sections.begin(), GetParam().sections.end());
  for (const std::string& heading : sections)
    EXPECT_NE(text.find("\n" + heading + "\n"), std::string::npos) << heading;
  EXPECT_NE(file_contents(page_path(GetParam()))
                .find("\"torvanex " + std::string(torvanex::version()) + "\""),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Pages, ManualPage, testing::ValuesIn(pages), [](const auto& info) {
  return std::regex_replace(info.param.name, std::regex("[^a-z]"), "_");
});

// The exit statuses of the game's page, as ".TP\n.B N" entries.
std::set<std::string> page_statuses() {
  const std::string source = file_contents(page_path(pages[0]));
  const std::string part = source.substr(source.find(".SH EXIT STATUS"));
  std::set<std::string> found;
  const std::regex entry("\\.TP\n\\.BI? (\\S+)");
  for (auto it = std::sregex_iterator(part.begin(), part.begin() + part.find("\n.SH ", 1), entry);
       it != std::sregex_iterator(); ++it)
    found.insert(std::regex_replace((*it)[1].str(), std::regex(" "), ""));
  return found;
}

// The statuses of the README's table of exit statuses, "128 + n" written "128+".
std::set<std::string> readme_statuses() {
  const std::string readme = file_contents(TORVANEX_SOURCE_DIR "/README.md");
  std::set<std::string> found;
  const std::regex row("\n\\| ([0-9]+( \\+ n)?) \\|");
  for (auto it = std::sregex_iterator(readme.begin(), readme.end(), row);
       it != std::sregex_iterator(); ++it)
    found.insert(std::regex_replace((*it)[1].str(), std::regex(" |n"), ""));
  return found;
}

// The page gives the program's own exit statuses, the same as the README's table.
TEST(ManualPage, GivesTheProgramsExitStatusesAsTheReadmeDoes) {
  const std::set<std::string> program = {std::to_string(torvanex::exit_success),
                                         std::to_string(torvanex::exit_input_ended),
                                         std::to_string(torvanex::exit_bad_command_line),
                                         std::to_string(torvanex::exit_internal_error), "128+"};
  EXPECT_EQ(page_statuses(), program);
  EXPECT_EQ(readme_statuses(), program);
}

}  // namespace
