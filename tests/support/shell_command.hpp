// Running a command through the shell and keeping what it printed.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace torvanex::testing_support {

// What a command printed on standard output (and error, when kept with it), and the status it
// ended with (-1 when it did not end by itself).
struct ShellRun {
  int status;
  std::string out;
};

// Where a command's standard error goes.
enum class ErrorsTo {
  output,    // kept with its output, in the order it came
  test_log,  // the test's own standard error, apart from what is kept
};

// Runs `command` through the shell.
inline ShellRun run_shell(const std::string& command, ErrorsTo errors = ErrorsTo::output) {
  FILE* pipe = popen((errors == ErrorsTo::output ? command + " 2>&1" : command).c_str(), "r");
  if (pipe == nullptr) return {-1, ""};
  std::string out;
  std::array<char, 4096> buffer{};
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// `text` as one word of a shell command, whatever it holds.
inline std::string shell_quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Whether the shell finds a program of that name on the PATH.
inline bool have_program(const std::string& name) {
  return run_shell("command -v " + name + " >/dev/null").status == 0;
}

}  // namespace torvanex::testing_support
