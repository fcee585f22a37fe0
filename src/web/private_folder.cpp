/*
 * Makes folders and wraps errno in exceptions whose code callers can later test for a full disk.
 */
#include "web/private_folder.hpp"

#include <sys/stat.h>

#include <cerrno>

namespace torvanex::web {

std::system_error system_error(const std::string& what) {
  return std::system_error(errno, std::generic_category(), what);
}

void make_private_folder(const std::filesystem::path& folder) {
  constexpr mode_t private_folder = 0700;
  // A path that exists already counts as success; a missing parent is an error.
  if (::mkdir(folder.c_str(), private_folder) != 0 && errno != EEXIST)
    throw system_error("cannot make " + folder.string());
}

bool disk_full(int error) { return error == ENOSPC || error == EDQUOT; }

}  // namespace torvanex::web
