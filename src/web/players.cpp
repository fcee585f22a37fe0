// Player ids, their cookie, the server's secret and the players' directories.
#include "web/players.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "web/private_folder.hpp"
#include "web/sha256.hpp"

namespace torvanex::web {

namespace {

constexpr std::string_view cookie_name = "torvanex_player";
constexpr std::size_t id_bytes = 16;
constexpr std::size_t secret_bytes = 32;
constexpr mode_t private_file = 0600;

// Empty text passes too, so a caller must check the length as well.
bool is_lower_hex(std::string_view text) {
  return text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The secret in `file`, made from random bytes (mode 0600) if the file is not there yet.
std::string load_or_make_secret(const std::filesystem::path& file) {
  // O_EXCL joins the check for the file and its creation in one step: an existing secret is never
  // overwritten, which would give every player a new directory name.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, private_file);
  if (fd >= 0) {
    const std::string secret = random_bytes(secret_bytes);
    const bool written = ::write(fd, secret.data(), secret.size()) == ssize_t(secret.size());
    // A short write or a failed sync removes the file, so that the next start makes a new secret
    // instead of finding part of one.
    if (::fsync(fd) != 0 || !written) {
      ::close(fd);
      ::unlink(file.c_str());
      throw system_error("cannot write " + file.string());
    }
    ::close(fd);
    return secret;
  }
  if (errno != EEXIST) throw system_error("cannot make " + file.string());
  fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) throw system_error("cannot read " + file.string());
  // One byte more than a secret, so that a longer file shows: it reads as 33 bytes and is refused,
  // as one of 31 is.
  std::string secret(secret_bytes + 1, '\0');
  const ssize_t got = ::read(fd, secret.data(), secret.size());
  ::close(fd);
  if (got != ssize_t(secret_bytes))
    throw std::runtime_error(file.string() + " is not a secret this server made");
  secret.resize(secret_bytes);
  return secret;
}

}  // namespace

std::string random_bytes(std::size_t count) {
  std::string bytes(count, '\0');
  // getrandom may be interrupted or give fewer bytes than asked, so each round fills on from
  // `got`.
  for (std::size_t got = 0; got < count;) {
    const ssize_t n = ::getrandom(bytes.data() + got, count - got, 0);
    if (n < 0 && errno != EINTR) throw system_error("no random bytes");
    if (n > 0) got += std::size_t(n);
  }
  return bytes;
}

std::string to_hex(std::string_view bytes) {
  constexpr std::string_view digits = "0123456789abcdef";
  std::string hex;
  // Unsigned, since a negative char would index outside `digits`. The byte 0xa7 gives digits[10]
  // and digits[7], "a7".
  for (const unsigned char b : bytes) {
    hex.push_back(digits[b >> 4]);
    hex.push_back(digits[b & 0xf]);
  }
  return hex;
}

std::string new_player_id() { return to_hex(random_bytes(id_bytes)); }

std::optional<std::string> player_id_in_cookies(std::string_view header) {
  while (!header.empty()) {
    const std::size_t end = std::min(header.find(';'), header.size());
    std::string_view pair = header.substr(0, end);
    // The last pair has no semicolon to skip, and remove_prefix must not pass the end: "a=1; b=2"
    // loses 4 characters, then the 4 that are left, not 5.
    header.remove_prefix(std::min(end + 1, header.size()));
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos || pair.substr(0, equals) != cookie_name) continue;
    const std::string_view value = pair.substr(equals + 1);
    // A value of the wrong form doesn't end the search: a later cookie of the same name may still
    // match.
    if (value.size() == 2 * id_bytes && is_lower_hex(value)) return std::string(value);
  }
  return std::nullopt;
}

std::string player_cookie(std::string_view id, bool secure) {
  std::string cookie = std::string(cookie_name) + "=" + std::string(id) +
                       "; Path=/; HttpOnly; SameSite=Strict; Max-Age=31536000";
  if (secure) cookie += "; Secure";
  return cookie;
}

PlayerDirectories::PlayerDirectories(const std::filesystem::path& data)
    : players_(data / "players") {
  // Parents come first, because make_private_folder makes a single level; the secret comes last,
  // as it lies inside `data`.
  if (data.has_parent_path()) std::filesystem::create_directories(data.parent_path());
  make_private_folder(data);
  make_private_folder(players_);
  secret_ = load_or_make_secret(data / "secret");
}

std::string PlayerDirectories::name_for(std::string_view id) const {
  // The name depends on the secret as well as the id, so a data folder that loses its secret no
  // longer leads players to their directories.
  const Digest digest = hmac_sha256(secret_, id);
  return to_hex(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

std::string PlayerDirectories::hall_of_fame_key_for(std::string_view name) const {
  constexpr std::size_t key_bytes = 8;
  // The prefix keeps this hash apart from name_for's, whose input is an id alone; 8 bytes of the
  // digest give 16 hex digits.
  const Digest digest = hmac_sha256(secret_, "hall of fame " + std::string(name));
  return to_hex(std::string_view(reinterpret_cast<const char*>(digest.data()), key_bytes));
}

std::string PlayerDirectories::short_name(std::string_view name) {
  constexpr std::size_t digits = 8;
  return std::string(name.substr(0, digits));
}

bool PlayerDirectories::has_directory(std::string_view name) const {
  struct stat status {};
  // lstat doesn't follow a symbolic link, and any failure counts as no directory.
  return ::lstat((players_ / name).c_str(), &status) == 0;
}

void PlayerDirectories::remove_if_empty(std::string_view name) const {
  ::rmdir((players_ / std::string(name)).c_str());  // refused while it holds anything
}

std::filesystem::path PlayerDirectories::make_directory(std::string_view name) const {
  std::filesystem::path directory = directory_of(name);
  make_private_folder(directory);
  return directory;
}

}  // namespace torvanex::web
