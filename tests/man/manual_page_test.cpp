// The manual page: it formats without a warning and says what the program does.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <string>

#include "support/shell_command.hpp"
#include "terminal/exit_status.hpp"

namespace {

using torvanex::testing_support::have_program;
using torvanex::testing_support::run_shell;

const std::string page = std::string(TORVANEX_SOURCE_DIR) + "/man/torvanex.6";

// The page's source, as it is installed.
std::string page_source() {
  std::ifstream in(page);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every run of blanks and line ends as one blank: a line the page wraps reads as one line.
std::string folded(const std::string& text) {
  return std::regex_replace(text, std::regex("[ \n]+"), " ");
}

// The page as plain text, as a reader sees it on an ASCII terminal.
std::string page_text() { return run_shell("groff -man -Tascii -P-cbou " + page).out; }

struct Formatter {
  const char* program;
  std::string command;  // run on the page; prints nothing but the text it formats
};

// Shown with a failure: the command that was run.
void PrintTo(const Formatter& formatter, std::ostream* os) { *os << formatter.command; }

class ManualPageFormats : public testing::TestWithParam<Formatter> {};

TEST_P(ManualPageFormats, WithoutAnyWarning) {
  if (!have_program(GetParam().program)) GTEST_SKIP() << GetParam().program << " is not installed";
  const auto run = run_shell(GetParam().command);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.find("warning"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("error"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Formatters, ManualPageFormats,
                         testing::Values(Formatter{"groff", "groff -ww -z -man " + page},
                                         Formatter{"man", "MANWIDTH=80 man -P cat -l " + page +
                                                              " >/dev/null"}),
                         [](const auto& info) { return std::string(info.param.program); });

// Every option that --help lists, and the usage line itself, are in the page.
TEST(ManualPage, NamesEveryOptionOfTheProgram) {
  if (!have_program("groff")) GTEST_SKIP() << "groff is not installed";
  const std::string text = page_text();
  const std::string help = run_shell(std::string(TORVANEX_BINARY) + " --help").out;
  const std::smatch usage = [&] {
    std::smatch m;
    std::regex_search(help, m, std::regex("usage: (torvanex [^\n]*)"));
    return m;
  }();
  ASSERT_FALSE(usage.empty()) << help;
  EXPECT_NE(folded(text).find(usage[1].str()), std::string::npos) << usage[1];
  const std::regex option("--[a-z]+(-[a-z]+)*");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
       it != std::sregex_iterator(); ++it)
    EXPECT_NE(text.find("       " + it->str()), std::string::npos)
        << it->str() << " is not described";
}

// The exit statuses of the page are the program's own, and so is the version on its footer.
TEST(ManualPage, GivesTheProgramsExitStatusesAndVersion) {
  const std::string source = page_source();
  for (int status : {torvanex::exit_success, torvanex::exit_input_ended,
                     torvanex::exit_bad_command_line, torvanex::exit_internal_error})
    EXPECT_NE(source.find(".TP\n.B " + std::to_string(status) + "\n"), std::string::npos) << status;
  EXPECT_NE(source.find(".BI 128+ n"), std::string::npos);
  EXPECT_NE(source.find("\"torvanex " TORVANEX_VERSION "\""), std::string::npos);
}

}  // namespace
