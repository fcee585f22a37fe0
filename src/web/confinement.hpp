// What holds a game in besides its resource limits: no capability, no new privileges and, where
// the kernel has Landlock, a file system of its own program, the system files it reads, and the
// folders it may write in (its player's and the hall of fame's), and no signal or network
// connection outside itself.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace torvanex::web {

// The Landlock version the kernel offers, 0 when it has none (or it is turned off).
int landlock_version();

// The capabilities a child has to drop from its bounding set, looked up before it starts so that
// it asks the kernel about none of them itself.
struct BoundingSet {
  std::array<int, 64> caps{};
  int count = 0;
  bool root = false;  // the server runs as root: each capability must go, or no game starts
};

// A game's Landlock rules, made in the server before the fork so that the child has only to
// apply them. Without Landlock it holds no rules and the child goes on without them.
class GameConfinement {
 public:
  // Rules that let the game read and run `program`, use its `terminal` (the game's side of its
  // pseudo-terminal), read the system's locale, terminal and time zone files, and read and
  // write in each folder of `writable`. Throws std::runtime_error when the kernel has Landlock
  // but the rules cannot be made.
  GameConfinement(const std::filesystem::path& program,
                  const std::vector<std::filesystem::path>& writable,
                  const std::filesystem::path& terminal);
  GameConfinement(const GameConfinement&) = delete;
  GameConfinement& operator=(const GameConfinement&) = delete;
  ~GameConfinement();

  // In the child, between fork and exec (async-signal-safe): every capability dropped for good,
  // no new privileges, and the rules applied. False when any of it could not be done.
  bool confine_this_process() const;

 private:
  int ruleset_ = -1;  // the Landlock ruleset, -1 without Landlock
  BoundingSet bounding_;
};

}  // namespace torvanex::web
