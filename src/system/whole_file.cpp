// Writing a file whole through a temporary file and a rename.
#include "system/whole_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "system/file_size_limit.hpp"

namespace torvanex {

namespace {

// Writes, syncs and closes the temporary file, or says why it could not.
std::optional<std::string> fill_temporary(FileHandle& file, std::string_view contents,
                                          mode_t mode) {
  if (auto reason = write_all(file.fd, contents)) return reason;
  if (::fchmod(file.fd, mode) != 0 || ::fsync(file.fd) != 0 || !file.close())
    return system_reason(errno);
  return std::nullopt;
}

// The rename is only lasting once the folder itself is on the disk; a folder that cannot be
// synced (some file systems refuse) still holds the new file.
void sync_folder(const std::string& folder) {
  const FileHandle handle{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (handle.fd >= 0) ::fsync(handle.fd);
}

}  // namespace

FileHandle::~FileHandle() {
  if (fd >= 0) ::close(fd);
}

bool FileHandle::close() {
  const int result = ::close(fd);
  fd = -1;
  return result == 0;
}

std::string system_reason(int error) { return std::strerror(error); }

std::optional<std::string> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return system_reason(errno);
    // A write that takes nothing sets no errno: whatever errno holds belongs to another call.
    if (written == 0) return "nothing more could be written";
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return std::nullopt;
}

std::optional<std::string> put_whole_file(const std::string& path, std::string temporary_pattern,
                                          std::string_view contents, mode_t mode,
                                          const std::string& folder) {
  const FileSizeLimitAsError size_limit;
  FileHandle file{::mkstemp(temporary_pattern.data())};
  if (file.fd < 0) return system_reason(errno);
  std::optional<std::string> reason = fill_temporary(file, contents, mode);
  if (!reason && ::rename(temporary_pattern.c_str(), path.c_str()) != 0)
    reason = system_reason(errno);
  if (reason) {
    ::unlink(temporary_pattern.c_str());
    return reason;
  }
  sync_folder(folder);
  return std::nullopt;
}

}  // namespace torvanex
