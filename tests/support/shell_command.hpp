// Running a command through the shell and keeping what it printed.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace torvanex::testing_support {

// What a command printed on standard output and error, and the status it ended with (-1 when
// it did not end by itself).
struct ShellRun {
  int status;
  std::string out;
};

// Runs `command` through the shell, its standard error going where its output goes.
inline ShellRun run_shell(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return {-1, ""};
  std::string out;
  std::array<char, 4096> buffer{};
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Whether the shell finds a program of that name on the PATH.
inline bool have_program(const std::string& name) {
  return run_shell("command -v " + name + " >/dev/null").status == 0;
}

}  // namespace torvanex::testing_support
