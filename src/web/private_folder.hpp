// The server's own folders and the errors of making them: each folder is the server's alone
// (mode 0700), and an error keeps its number, so that a full disk is told apart from a fault.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace torvanex::web {

// The error of the last system call, after `what`, with its number.
std::system_error system_error(const std::string& what);

// Makes `folder` with mode 0700 unless it is there already; throws the system_error when it
// cannot.
void make_private_folder(const std::filesystem::path& folder);

// Whether an error is the disk's, out of room or over its quota: no fault of the player's, and
// said in words.
bool disk_full(int error);

}  // namespace torvanex::web
