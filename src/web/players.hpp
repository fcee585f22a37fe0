// Players: a random id kept in a cookie, and each player's own directory, named by a keyed hash
// of the id so that nobody can choose another player's directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace torvanex::web {

// `count` bytes from the kernel's random source.
std::string random_bytes(std::size_t count);

// The bytes as lower-case hex digits.
std::string to_hex(std::string_view bytes);

// A new player id: 128 random bits as 32 hex digits.
std::string new_player_id();

// The player id in a Cookie header, if there is one of the right form (nothing else is trusted).
std::optional<std::string> player_id_in_cookies(std::string_view cookie_header);

// The Set-Cookie value that keeps `id` in the browser; Secure when the server is behind TLS.
std::string player_cookie(std::string_view id, bool secure);

// Where players' directories live under the data folder, and the secret that names them.
class PlayerDirectories {
 public:
  // Opens `data` (created 0700 if missing) and its secret (created 0600 on the first start).
  // Throws std::runtime_error when either cannot be made or read.
  explicit PlayerDirectories(const std::filesystem::path& data);

  // The name of the player's directory: the keyed hash of the id, in hex.
  std::string name_for(std::string_view id) const;
  // Its first digits, as the log names the player.
  static std::string short_name(std::string_view name);

  // The key in the shared hall of fame of the player whose directory is named `name`: another
  // keyed hash, shorter, which names no folder.
  std::string hall_of_fame_key_for(std::string_view name) const;

  // Whether the player whose directory is named `name` has it yet (a new player has none).
  bool has_directory(std::string_view name) const;

  // Takes away the directory named `name` if it holds nothing: a player who saved nothing
  // leaves nothing behind.
  void remove_if_empty(std::string_view name) const;

  // The directory named `name`, created 0700 if it is not there yet; throws when it cannot be.
  std::filesystem::path make_directory(std::string_view name) const;
  // Where the directory named `name` is (or would be).
  std::filesystem::path directory_of(std::string_view name) const { return players_ / name; }

 private:
  std::filesystem::path players_;
  std::string secret_;
};

}  // namespace torvanex::web
