// Starting a game in a pseudo-terminal: everything the child does before exec is a plain system
// call, and everything it needs is made before it starts. The child shares the server's memory
// until it execs (the server waits meanwhile), so that a start costs no copy of the server's
// page tables and no copy-on-write faults after: a burst of new players is not held up by them.
#include "web/game_process.hpp"

#include <fcntl.h>
#include <linux/close_range.h>
#include <pthread.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include "system/file_lock.hpp"
#include "web/confinement.hpp"

namespace torvanex::web {

namespace {

constexpr unsigned short screen_rows = 24;
constexpr unsigned short screen_columns = 80;
constexpr int exec_failed = 127;

struct Limit {
  int resource;
  rlim_t value;
};

// What one game may use: it needs little memory, writes only small files, starts no other
// program and spends seconds of processor time in a whole evening's play.
constexpr std::array<Limit, 6> game_limits = {{
    {RLIMIT_AS, rlim_t{256} << 20},
    {RLIMIT_FSIZE, rlim_t{4} << 20},
    {RLIMIT_NPROC, 0},
    {RLIMIT_CPU, 600},
    {RLIMIT_NOFILE, 64},
    {RLIMIT_CORE, 0},
}};

constexpr winsize game_size() {
  winsize size{};
  size.ws_row = screen_rows;
  size.ws_col = screen_columns;
  return size;
}

using GameLimits = std::array<Limit, game_limits.size()>;

// The game's limits, none above what the server itself may have (it cannot raise them).
GameLimits limits_within_the_servers() {
  GameLimits limits = game_limits;
  for (Limit& limit : limits) {
    rlimit own{};
    if (getrlimit(limit.resource, &own) == 0 && own.rlim_max != RLIM_INFINITY)
      limit.value = std::min(limit.value, own.rlim_max);
  }
  return limits;
}

// In the child, with every signal still blocked: each handler back to its default, so that
// nothing the server set up (its handlers write to its own wake-up pipe) can run in the game.
void reset_signal_handlers() {
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &plain, nullptr);
}

// In the child, once nothing of the server's is left in it: signals as a new program expects
// them, none blocked. A key that came meanwhile (Ctrl-C) now acts on the game alone.
void unblock_signals() {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Blocks every signal in the server for as long as it lives; the server's own mask comes back
// when it is dropped. A child forked meanwhile starts with every signal held, so none can run a
// handler of the server's before the child has set its own.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before_);
  }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

 private:
  sigset_t before_{};
};

// What the child needs, all made before it starts.
struct ChildPlan {
  pid_t server;
  const char* program;
  const char* directory;
  const GameLimits* limits;
  char* const* argv;
  char* const* env;
  const char* terminal;  // the path of the game's side of the pseudo-terminal
  const GameConfinement* confinement;
  const char* claim;  // the lock file the game holds a byte of, or null
  off_t claim_byte;
};

// In the child, after the fork: becomes the game, or ends with status 127.
[[noreturn]] void become_game(const ChildPlan& plan) {
  // First, while every signal is held: no handler and no descriptor of the server's is kept.
  reset_signal_handlers();
  close_range(3, ~0U, 0);
  // The game's claim on its journal is its own (descriptor 3, kept across exec), held until it
  // ends, so that the server keeps no descriptor for it.
  if (plan.claim != nullptr) {
    const int claim = open(plan.claim, O_RDWR | O_NOFOLLOW);
    if (claim < 0 || !lock_byte(claim, plan.claim_byte)) _exit(exec_failed);
  }
  // A game never outlives the server, even one that is killed.
  if (prctl(PR_SET_PDEATHSIG, SIGHUP) != 0 || getppid() != plan.server) _exit(exec_failed);
  if (chdir(plan.directory) != 0) _exit(exec_failed);
  for (const Limit& limit : *plan.limits) {
    const rlimit value{limit.value, limit.value};
    if (setrlimit(limit.resource, &value) != 0) _exit(exec_failed);
  }
  unblock_signals();
  execve(plan.program, plan.argv, plan.env);
  _exit(exec_failed);
}

// The child's stack, one for each thread that starts games: the thread waits until its child
// has exec'd.
alignas(16) thread_local std::array<char, 256 * 1024> child_stack;

// Under the address and thread sanitizers every call the child makes goes through their
// interceptors, whose state it would share with the server: there the child gets a copy of the
// server's memory, as from fork, and the server does not wait for it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int memory_shared_until_exec = 0;
#else
constexpr int memory_shared_until_exec = CLONE_VM | CLONE_VFORK;
#endif

// In the child: first a table of descriptors of its own holding only 0, 1 and 2 (made without
// copying the server's thousands, and without touching them: the child shares the server's
// until then); then the pseudo-terminal, opened as the leader of a new session, becomes its
// controlling terminal and its standard input, output and error; then it becomes the game.
int start_child(void* plan_pointer) {
  const ChildPlan& plan = *static_cast<const ChildPlan*>(plan_pointer);
  // Before anything else, while it still shares the server's descriptors (the rules' among
  // them): no capability, no new privileges, and nothing of the file system but what the game
  // may reach, its own terminal with it.
  if (!plan.confinement->confine_this_process()) _exit(exec_failed);
  if (close_range(3, ~0U, CLOSE_RANGE_UNSHARE) != 0 || setsid() < 0) _exit(exec_failed);
  const int terminal = open(plan.terminal, O_RDWR);
  if (terminal < 0) _exit(exec_failed);
  for (int fd = 0; fd < 3; ++fd)
    if (dup2(terminal, fd) < 0) _exit(exec_failed);
  become_game(plan);
}

// Why a game could not be started, in words, with errno left at `error`: the caller tells a
// machine out of room from a fault by it.
template <class T>
Result<T> failed_start(int error) {
  Result<T> why = failure(std::string("cannot start a game: ") + std::strerror(error));
  errno = error;
  return why;
}

}  // namespace

Result<GameTerminal> open_game_terminal() {
  GameTerminal terminal;
  terminal.fd = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (terminal.fd < 0) return failed_start<GameTerminal>(errno);
  winsize size = game_size();
  if (grantpt(terminal.fd) != 0 || unlockpt(terminal.fd) != 0 ||
      ptsname_r(terminal.fd, terminal.path.data(), terminal.path.size()) != 0 ||
      ioctl(terminal.fd, TIOCSWINSZ, &size) != 0) {
    const int error = errno;
    ::close(terminal.fd);
    return failed_start<GameTerminal>(error);
  }
  return terminal;
}

Result<pid_t> launch_game(const GameLaunch& launch, const GameTerminal& terminal) {
  std::vector<std::string> arguments = {"torvanex"};
  arguments.insert(arguments.end(), launch.arguments.begin(), launch.arguments.end());
  // Only the character set: a game that loads a whole locale reads a dozen files at its start,
  // and the game needs nothing of one but UTF-8.
  std::vector<std::string> environment = {"TERM=xterm-256color", "LC_CTYPE=C.UTF-8",
                                          "HOME=" + launch.directory.string()};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<char*> env;
  for (std::string& variable : environment) env.push_back(variable.data());
  env.push_back(nullptr);

  // The server's own hard limits are set before its first game and never change.
  static const GameLimits limits = limits_within_the_servers();
  const GameConfinement confinement(launch.program, launch.writable, terminal.path.data());
  ChildPlan plan{getpid(),
                 launch.program.c_str(),
                 launch.directory.c_str(),
                 &limits,
                 argv.data(),
                 env.data(),
                 terminal.path.data(),
                 &confinement,
                 launch.claim.empty() ? nullptr : launch.claim.c_str(),
                 launch.claim_byte};
  pid_t pid = -1;
  {
    const SignalsHeld held;
    pid = clone(start_child, child_stack.data() + child_stack.size(),
                memory_shared_until_exec | CLONE_FILES | SIGCHLD, &plan);
  }
  if (pid < 0) return failed_start<pid_t>(errno);
  return pid;
}

Result<GameProcess> start_game(const GameLaunch& launch) {
  const Result<GameTerminal> terminal = open_game_terminal();
  if (!terminal) return failed_start<GameProcess>(errno);
  Result<pid_t> pid = failure("no game was started");
  try {
    pid = launch_game(launch, *terminal);
  } catch (...) {
    ::close(terminal->fd);
    throw;
  }
  if (!pid) {
    const int error = errno;
    ::close(terminal->fd);
    return failed_start<GameProcess>(error);
  }
  return GameProcess{*pid, terminal->fd};
}

bool ran_out_of_room(int error) {
  return error == ENOSPC || error == EMFILE || error == ENFILE || error == EAGAIN ||
         error == ENOMEM;
}

void signal_game(pid_t pid, int signal) {
  if (pid > 0) kill(-pid, signal);
}

void ask_for_repaint(pid_t pid, int terminal_fd) {
  winsize size = game_size();
  ioctl(terminal_fd, TIOCSWINSZ, &size);
  signal_game(pid, SIGWINCH);
}

}  // namespace torvanex::web
