// The registry of games: one entry a game, found by player or by process.
#include "web/game_registry.hpp"

#include <vector>

namespace torvanex::web {

// Keeps two indexes over the running games: games_ holds a shared pointer to each under its name,
// and by_pid_ points at the same game without keeping it alive. A by_pid_ entry is therefore good
// only while games_ holds its game, so remove() clears both.
std::shared_ptr<Game> GameRegistry::find(std::string_view name) const {
  const auto found = games_.find(name);
  return found == games_.end() ? nullptr : found->second;
}

std::shared_ptr<Game> GameRegistry::find(pid_t pid) const {
  const auto found = by_pid_.find(pid);
  return found == by_pid_.end() ? nullptr : found->second->shared_from_this();
}

void GameRegistry::add(const std::shared_ptr<Game>& game) {
  games_.emplace(game->name(), game);
  launched(*game);
}

void GameRegistry::launched(Game& game) {
  if (game.pid() > 0) by_pid_.emplace(game.pid(), &game);
}

void GameRegistry::remove(const Game& game) {
  if (game.pid() > 0) by_pid_.erase(game.pid());
  // Last, because this may drop the final reference to `game`, and its name is still needed to
  // find the entry.
  games_.erase(game.name());
}

void GameRegistry::for_each(const std::function<void(Game&)>& each) const {
  std::vector<std::shared_ptr<Game>> all;
  all.reserve(games_.size());
  for (const auto& [name, game] : games_) all.push_back(game);
  for (const auto& game : all) each(*game);
}

}  // namespace torvanex::web
