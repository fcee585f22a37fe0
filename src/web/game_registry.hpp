// The running games, each kept once under its player's directory name (which the game holds),
// with its process id indexed for reaping, and counted in all and by the address it came from.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "web/counted_slot.hpp"
#include "web/game.hpp"

namespace torvanex::web {

class GameRegistry {
 public:
  // The game of the player whose directory is `name`, or null.
  std::shared_ptr<Game> find(std::string_view name) const;
  // The game whose process is `pid`, or null.
  std::shared_ptr<Game> find(pid_t pid) const;
  // Keeps `game` until it is removed; its player has no other game. A game whose process is
  // still starting is found by its process once launched() is told of it.
  void add(const std::shared_ptr<Game>& game);
  void launched(Game& game);
  void remove(const Game& game);

  int size() const { return int(games_.size()); }
  bool empty() const { return games_.empty(); }
  // The games counted by address: a game takes its slot from here.
  const std::shared_ptr<SlotCounts>& counts() const { return counts_; }
  // Calls `each` with every game, on a copy of the set (so `each` may end games).
  void for_each(const std::function<void(Game&)>& each) const;

 private:
  std::map<std::string_view, std::shared_ptr<Game>, std::less<>> games_;  // keys: the games' names
  std::unordered_map<pid_t, Game*> by_pid_;
  std::shared_ptr<SlotCounts> counts_ = std::make_shared<SlotCounts>();
};

}  // namespace torvanex::web
