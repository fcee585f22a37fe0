// The limits on games: pseudo-terminals left, descriptors, tasks and memory, each read from where
// the kernel keeps it.
#include "web/ceilings.hpp"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

namespace torvanex::web {

namespace fs = std::filesystem;

namespace {

// A control group's "no limit" in the first version's files is a huge number, not "max".
constexpr long long no_limit_above = 1LL << 60;
constexpr long long mebibyte = 1LL << 20;
constexpr long pseudo_terminals_spare =
    64;  // for the machine's other users, when raising the limit
constexpr long fewest_spare_descriptors = 8;
constexpr long most_spare_descriptors = 64;
// Descriptors the server opens for itself once started: its listening socket, its event queue,
// its signals' pipe, and the files it reads.
constexpr long own_descriptors = 8;

// The first whole number in `file`; nothing if it is missing, "max" or not a number.
std::optional<long long> number_in(const fs::path& file) {
  std::ifstream in(file);
  std::string word;
  if (!(in >> word)) return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars stops at the first byte it cannot use, so "12k" parses as 12 with `end` short of
  // the word; the second test refuses such a word.
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// Usage may already be above its limit, which makes the room negative; callers report that as 0
// games.
long at_least_zero(long long games) { return long(std::max(0LL, games)); }

// The folders of this process's control group for `controller` ("memory", "pids"), from its own
// up to the top of the hierarchy: a limit on any of them holds.
std::vector<fs::path> cgroup_folders(const MachineFiles& files, const std::string& controller) {
  std::ifstream in(files.proc() / "self" / "cgroup");
  std::optional<std::pair<fs::path, fs::path>> found;  // the hierarchy's top, the group's path
  for (std::string line; std::getline(in, line);) {
    // Each line reads id:controllers:path, as in "5:cpu,memory:/a/b"; the second version's line
    // has no controllers, as in "0::/a/b". Without a first colon, first + 1 wraps to 0 and the
    // second search fails too, so the test below skips the line.
    const std::size_t first = line.find(':');
    const std::size_t second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const std::string controllers = line.substr(first + 1, second - first - 1);
    // The leading slash has to go: joining an absolute path with `/` would replace the mount
    // folder instead of extending it.
    const fs::path path = fs::path(line.substr(second + 1)).relative_path();
    // A line that names the controller overwrites whatever was found before, while the second
    // version's line only fills an empty `found`, so the order of the lines does not matter.
    std::istringstream names(controllers);
    for (std::string name; std::getline(names, name, ',');)
      if (name == controller) found = {files.cgroup_mounts() / controller, path};
    // The second version (when the first has no such controller): mounted on the folder itself,
    // or under "unified" beside the first.
    if (controllers.empty() && !found)
      found = {fs::exists(files.cgroup_mounts() / "cgroup.controllers")
                   ? files.cgroup_mounts()
                   : files.cgroup_mounts() / "unified",
               path};
  }
  std::vector<fs::path> folders;
  if (!found) return folders;
  // For "a/b" this tries "a/b", then "a", then the empty path, which is the hierarchy's top. The
  // test for empty comes after the folder is added, so that the top is included. A folder that
  // does not exist under the mount is passed over and its parents are still tried.
  for (fs::path path = found->second;; path = path.parent_path()) {
    if (fs::is_directory(found->first / path)) folders.push_back(found->first / path);
    if (path.empty()) break;
  }
  return folders;
}

// The lowest limit of the control group's `max_file` over what its `used_file` says is used,
// in the units of those files; nothing when no folder sets one.
std::optional<std::pair<long long, long long>> cgroup_room(
    const std::vector<fs::path>& folders, std::initializer_list<const char*> max_files,
    std::initializer_list<const char*> used_files) {
  // Holds {limit, used} of the folder with the least left, not of the one with the smallest limit:
  // 900 used of 1000 (100 left) wins over 50 used of 500 (450 left).
  std::optional<std::pair<long long, long long>> tightest;
  for (const fs::path& folder : folders) {
    std::optional<long long> max;
    std::optional<long long> used;
    // The first name that gives a number wins, so one call can list the file names of both control
    // group versions.
    for (const char* name : max_files)
      if (!max) max = number_in(folder / name);
    for (const char* name : used_files)
      if (!used) used = number_in(folder / name);
    // "max" has already become nothing in number_in. A missing usage figure does not drop the
    // folder: it counts as 0 used.
    if (!max || *max >= no_limit_above) continue;
    const long long left = *max - used.value_or(0);
    if (!tightest || left < tightest->first - tightest->second)
      tightest = std::pair{*max, used.value_or(0)};
  }
  return tightest;
}

// Processes running now: all of them, and those of this process's user.
std::pair<long, long> processes_running(const MachineFiles& files) {
  long all = 0;
  long own = 0;
  std::error_code error;
  // With the error code, a folder that cannot be opened yields no entries, and both counts stay 0.
  for (const auto& entry : fs::directory_iterator(files.proc(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    ++all;
    // A process may end between the listing and this call; it then stays in `all` but is not
    // counted in `own`.
    struct stat info {};
    if (::stat(entry.path().c_str(), &info) == 0 && info.st_uid == ::getuid()) ++own;
  }
  return {all, own};
}

void add_pseudo_terminals(std::vector<Ceiling>& ceilings, const MachineFiles& files, long wanted) {
  const auto max = number_in(files.proc() / "sys/kernel/pty/max");
  const auto used = number_in(files.proc() / "sys/kernel/pty/nr");
  if (!max) return;
  // With a maximum of 4096 and 7 in use, 4089 are left; for 5000 games wanted, the advice is 7 +
  // 5000 + 64 = 5071.
  const long long left = *max - used.value_or(0);
  ceilings.push_back({"pseudo-terminals", at_least_zero(left),
                      std::to_string(left) + " left of kernel.pty.max " + std::to_string(*max),
                      "sysctl kernel.pty.max=" +
                          std::to_string(used.value_or(0) + wanted + pseudo_terminals_spare)});
}

void add_descriptors(std::vector<Ceiling>& ceilings, long wanted, long open_descriptors) {
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) return;
  const long limit = long(files.rlim_cur);
  const long spare = spare_descriptors(limit);
  // Takes the largest spare, because the raised limit may reserve more than the present one. With
  // 12 open and a limit of 1024, the spare is 64 and (1024 - 12 - 64) / 2 = 474 games fit; for
  // 1000 games the advice is 12 + 64 + 2000 = 2076, which leaves room for exactly 1000.
  const long needed = open_descriptors + most_spare_descriptors + descriptors_per_game * wanted;
  ceilings.push_back(
      {"descriptors", at_least_zero((limit - open_descriptors - spare) / descriptors_per_game),
       "open files " + std::to_string(limit) + ": " + std::to_string(open_descriptors) +
           " the server's own, " + std::to_string(spare) + " spare, " +
           std::to_string(descriptors_per_game) + " a game",
       "ulimit -Hn " + std::to_string(needed) +
           " as root before starting (LimitNOFILE=" + std::to_string(needed) + " in the unit)"});
}

// Adds up to three ceilings, all named "tasks": the kernel's, the user's and the control group's.
// They are not merged here; lowest() picks the tightest.
void add_tasks(std::vector<Ceiling>& ceilings, const MachineFiles& files, long wanted) {
  const auto [all, own] = processes_running(files);
  if (const auto pid_max = number_in(files.proc() / "sys/kernel/pid_max"))
    ceilings.push_back(
        {"tasks", at_least_zero(*pid_max - all),
         std::to_string(all) + " processes of kernel.pid_max " + std::to_string(*pid_max),
         "sysctl kernel.pid_max=" + std::to_string(all + wanted + 1000)});
  rlimit processes{};
  // The kernel does not hold root to this per-user limit, so it is left out for root.
  if (::geteuid() != 0 && ::getrlimit(RLIMIT_NPROC, &processes) == 0 &&
      processes.rlim_cur != RLIM_INFINITY)
    ceilings.push_back({"tasks", at_least_zero(long(processes.rlim_cur) - own),
                        std::to_string(own) + " processes of this user's limit " +
                            std::to_string(processes.rlim_cur),
                        "ulimit -Hu " + std::to_string(own + wanted) +
                            " as root before starting (LimitNPROC= in the unit)"});
  if (const auto room = cgroup_room(cgroup_folders(files, "pids"), {"pids.max"}, {"pids.current"}))
    ceilings.push_back({"tasks", at_least_zero(room->first - room->second),
                        std::to_string(room->second) + " tasks of the control group's " +
                            std::to_string(room->first),
                        "TasksMax=" + std::to_string(room->second + wanted) + " in the unit"});
}

void add_memory(std::vector<Ceiling>& ceilings, const MachineFiles& files, long wanted) {
  const auto room =
      cgroup_room(cgroup_folders(files, "memory"), {"memory.max", "memory.limit_in_bytes"},
                  {"memory.current", "memory.usage_in_bytes"});
  if (!room) return;
  // With 128 MiB used of 512, 384 MiB at 768 KiB a game leave room for 512 games. For 1000 games
  // the advice is 128 + 750 = 878 MiB; a part of a MiB is rounded up, so that the advised limit is
  // never short.
  const long long needed = room->second + wanted * memory_per_game;
  ceilings.push_back(
      {"memory", at_least_zero((room->first - room->second) / memory_per_game),
       std::to_string(room->second / mebibyte) + " MiB used of the control group's " +
           std::to_string(room->first / mebibyte) + " MiB, " +
           std::to_string(memory_per_game >> 10) + " KiB a game",
       "MemoryMax=" + std::to_string((needed + mebibyte - 1) / mebibyte) + "M in the unit"});
}

// Descriptors open now.
long open_descriptors() {
  std::error_code error;
  long count = 0;
  // Stepping with increment(error) ends the loop on a failure, where a range-for would throw. The
  // count includes the descriptor that reads this folder.
  for (auto it = fs::directory_iterator("/proc/self/fd", error); !error && it != fs::end(it);
       it.increment(error))
    ++count;
  return count;
}

}  // namespace

long spare_descriptors(long limit) {
  // A limit of 20 keeps 8, 100 keeps 25, and 256 or more keeps 64.
  return std::clamp(limit / 4, fewest_spare_descriptors, most_spare_descriptors);
}

// The order of these calls is the order in describe(), and it also settles ties in lowest(), where
// the earlier ceiling wins.
std::vector<Ceiling> game_ceilings(const MachineFiles& files, long wanted, long open_descriptors) {
  std::vector<Ceiling> ceilings;
  add_pseudo_terminals(ceilings, files, wanted);
  add_descriptors(ceilings, wanted, open_descriptors);
  add_tasks(ceilings, files, wanted);
  add_memory(ceilings, files, wanted);
  return ceilings;
}

const Ceiling* lowest(const std::vector<Ceiling>& ceilings) {
  const auto found =
      std::min_element(ceilings.begin(), ceilings.end(),
                       [](const Ceiling& a, const Ceiling& b) { return a.games < b.games; });
  // The result points into the caller's vector, so it is good only while that vector lives
  // unchanged.
  return found == ceilings.end() ? nullptr : &*found;
}

std::string describe(const std::vector<Ceiling>& ceilings) {
  std::string text;
  for (const Ceiling& ceiling : ceilings) {
    if (!text.empty()) text += "; ";
    text += ceiling.name + " " + std::to_string(ceiling.games) + " (" + ceiling.detail + ")";
  }
  return text;
}

bool fit_games_to_limits(ServerOptions& options) {
  // The default MachineFiles reads the real machine. The server has not opened its own descriptors
  // yet, so own_descriptors is added to those open now.
  const std::vector<Ceiling> ceilings =
      game_ceilings({}, options.max_games, open_descriptors() + own_descriptors);
  const Ceiling* low = lowest(ceilings);
  // No ceiling at all counts as room enough, and max_games stays as it was.
  if (low == nullptr || low->games >= options.max_games) {
    std::fprintf(stderr,
                 "torvanex-web: room for %d games (--max-games; the limits allow more: %s)\n",
                 options.max_games, describe(ceilings).c_str());
    return true;
  }
  // Only a number the user asked for is refused; a default, or any number with --cap-at-limits, is
  // lowered below instead.
  if (options.max_games_given && !options.cap_at_limits) {
    std::fprintf(stderr,
                 "torvanex-web: --max-games %d is more than this machine allows: %s leave room for "
                 "%ld games (%s). To raise it: %s. Or lower --max-games, or add --cap-at-limits to "
                 "serve %ld\n",
                 options.max_games, low->name.c_str(), low->games, low->detail.c_str(),
                 low->raise.c_str(), low->games);
    return false;
  }
  std::fprintf(stderr,
               "torvanex-web: room for %ld games, limited by %s (%s; to raise it: %s): %s\n",
               low->games, low->name.c_str(), low->detail.c_str(), low->raise.c_str(),
               describe(ceilings).c_str());
  // low->games is below max_games here, itself an int, so the cast loses nothing. The result can
  // be 0, and the function still returns true.
  options.max_games = int(std::max(0L, low->games));
  return true;
}

}  // namespace torvanex::web
