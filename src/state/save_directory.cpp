// The saved games' directory: the current directory of the program, and one held in memory.
#include "state/save_directory.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "system/whole_file.hpp"

namespace torvanex {

namespace {

// The mode of the new save: that of the file it replaces, so a save kept private stays private;
// otherwise that of a file simply created (read and write for all, less the umask).
mode_t saved_file_mode(const std::string& name) {
  struct stat old {};
  if (::stat(name.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return old.st_mode & 0777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The temporary file of this program's save of `name`: a dot, the name, a dot, the writer's
// process id, a dot and the six characters that mkstemp puts in place of "XXXXXX".
std::string temporary_pattern(const std::string& name) {
  return "." + name + "." + std::to_string(::getpid()) + ".XXXXXX";
}

constexpr size_t unique_characters = 6;

// A character that mkstemp puts in a name.
bool is_unique_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The process that wrote `entry` when it is named exactly as a temporary file of a save of
// `name`, or 0.
pid_t temporary_writer(std::string_view entry, const std::string& name) {
  const std::string stem = "." + name + ".";
  if (!entry.starts_with(stem)) return 0;
  entry.remove_prefix(stem.size());
  const size_t dot = entry.find('.');
  if (dot == std::string_view::npos || entry.size() - dot - 1 != unique_characters) return 0;
  const std::string_view unique = entry.substr(dot + 1);
  if (!std::all_of(unique.begin(), unique.end(), is_unique_character)) return 0;
  const std::string_view digits = entry.substr(0, dot);
  pid_t pid = 0;
  if (digits.empty() || digits[0] == '0') return 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + dot, pid);
  return error == std::errc() && end == digits.data() + dot && pid > 0 ? pid : 0;
}

// A temporary file that no save will ever finish: this program's kind, of this user, left by a
// process that has ended (or by this one, which writes one save at a time). A save of another
// game still running is left alone, and so is every other file.
bool is_leftover_of(const std::string& entry, const std::string& name) {
  const pid_t writer = temporary_writer(entry, name);
  if (writer == 0) return false;
  if (writer != ::getpid() && !(::kill(writer, 0) != 0 && errno == ESRCH)) return false;
  struct stat status {};
  return ::lstat(entry.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         status.st_uid == ::geteuid();
}

// Reads at most one byte more than a saved game may hold, so that any file is read at once.
Result<std::string, ReadFailure> read_bounded(int fd) {
  std::string contents;
  char buffer[4096];
  while (contents.size() <= max_saved_game_bytes) {
    const size_t room = max_saved_game_bytes + 1 - contents.size();
    const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, room));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return read_failed(system_reason(errno));
    if (got == 0) return contents;
    contents.append(buffer, static_cast<size_t>(got));
  }
  return read_failed("larger than a saved game can be");
}

char lower_case(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower_case(a[i]) != lower_case(b[i])) return false;
  return true;
}

}  // namespace

std::vector<std::string> CurrentSaveDirectory::names() {
  std::vector<std::string> names;
  std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir("."), ::closedir);
  if (!directory) return names;
  while (const dirent* entry = ::readdir(directory.get())) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  return names;
}

Result<std::string, ReadFailure> CurrentSaveDirectory::read_file(const std::string& name) {
  // A device is not even opened: opening some of them does something.
  struct stat status {};
  if (::stat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
    return read_failed("not a file");
  FileHandle file{::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  // A file that is there but may not be read says why; one that is not there says nothing.
  if (file.fd < 0) return cannot_open(errno == ENOENT ? "" : system_reason(errno));
  if (::fstat(file.fd, &status) != 0) return read_failed(system_reason(errno));
  if (!S_ISREG(status.st_mode)) return read_failed("not a file");
  return read_bounded(file.fd);
}

Result<void> CurrentSaveDirectory::write_file(const std::string& name, std::string_view contents) {
  // What a save killed before its rename left behind.
  for (const std::string& entry : names())
    if (is_leftover_of(entry, name)) ::unlink(entry.c_str());
  return put_whole_file(name, temporary_pattern(name), contents, saved_file_mode(name), ".");
}

std::string CurrentSaveDirectory::where() {
  std::unique_ptr<char, void (*)(void*)> path(::getcwd(nullptr, 0), std::free);
  return path ? std::string(path.get()) : SaveDirectory::where();
}

bool is_valid_base_name(std::string_view base_name) {
  if (base_name.empty() || base_name.size() > 8) return false;
  for (char c : base_name) {
    const int code = static_cast<unsigned char>(c);
    if (code < 33 || code > 126 || c == '/' || c == '\\') return false;
  }
  return true;
}

Result<std::string, ReadFailure> read_saved_game_file(SaveDirectory& directory,
                                                      const std::string& base_name) {
  if (!is_valid_base_name(base_name)) return cannot_open();
  const std::string exact = base_name + ".TVX";
  Result<std::string, ReadFailure> file = directory.read_file(exact);
  if (file || file.why().kind != ReadFailure::cannot_open || !file.why().reason.empty())
    return file;
  std::string match;
  int matches = 0;
  for (const std::string& name : directory.names()) {
    if (name != exact && same_ignoring_case(name, exact)) {
      match = name;
      ++matches;
    }
  }
  // Two files that differ only in case leave no way to tell which was meant.
  if (matches != 1) return cannot_open();
  return directory.read_file(match);
}

}  // namespace torvanex
