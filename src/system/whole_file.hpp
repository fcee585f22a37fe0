// Writing to the system: every byte of a write to a descriptor, and the files the game puts in
// place whole, the saved games and the hall of fame alike (a temporary file beside the old one,
// written, synced and renamed over it, so that the file is either the old one or the whole new).
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "system/result.hpp"

namespace torvanex {

// A file descriptor that is closed however the function that holds it is left.
class FileHandle {
 public:
  explicit FileHandle(int fd = -1) : fd(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();
  // Closes it now, reporting whether the close found an error of a late write.
  bool close();

  int fd;
};

// The system's words for the error number `error`.
std::string system_reason(int error);

// Writes every byte, or says why it could not.
Result<void> write_all(int fd, std::string_view bytes);

// Puts `contents` in `path`: a temporary file named after `temporary_pattern` (in the same
// folder, ending in "XXXXXX"), written, given `mode`, synced and closed, then renamed over
// `path`, and `folder` synced so that the rename lasts. A file-size limit is a failed write, not
// the end of the program. When it could not, the system's reason, with the temporary file
// removed.
Result<void> put_whole_file(const std::string& path, std::string temporary_pattern,
                            std::string_view contents, mode_t mode, const std::string& folder);

}  // namespace torvanex
