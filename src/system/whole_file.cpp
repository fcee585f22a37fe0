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
Result<void> fill_temporary(FileHandle& file, std::string_view contents, mode_t mode) {
  if (Result<void> written = write_all(file.fd, contents); !written) return written;
  if (::fchmod(file.fd, mode) != 0 || ::fsync(file.fd) != 0 || !file.close())
    return failure(system_reason(errno));
  return {};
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

Result<void> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return failure(system_reason(errno));
    // A write that takes nothing sets no errno: whatever errno holds belongs to another call.
    if (written == 0) return failure("nothing more could be written");
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return {};
}

Result<void> put_whole_file(const std::string& path, std::string temporary_pattern,
                            std::string_view contents, mode_t mode, const std::string& folder) {
  const FileSizeLimitAsError size_limit;
  FileHandle file{::mkstemp(temporary_pattern.data())};
  if (file.fd < 0) return failure(system_reason(errno));
  Result<void> put = fill_temporary(file, contents, mode);
  if (put && ::rename(temporary_pattern.c_str(), path.c_str()) != 0)
    put = failure(system_reason(errno));
  if (!put) {
    ::unlink(temporary_pattern.c_str());
    return put;
  }
  sync_folder(folder);
  return {};
}

}  // namespace torvanex
