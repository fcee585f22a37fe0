// The lock of a shared file: flock on a lock file beside it, tried again every few milliseconds.
#include "system/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <thread>

namespace torvanex {

namespace {

constexpr std::chrono::milliseconds lock_retry{20};

}  // namespace

FileLock::FileLock(const std::string& lock_path, std::chrono::milliseconds longest_wait)
    : file_(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
  const auto give_up = std::chrono::steady_clock::now() + longest_wait;
  if (file_.fd < 0) error_ = errno;
  while (file_.fd >= 0 && ::flock(file_.fd, LOCK_EX | LOCK_NB) != 0) {
    error_ = errno;
    if ((error_ != EWOULDBLOCK && error_ != EINTR) || std::chrono::steady_clock::now() > give_up)
      return;
    std::this_thread::sleep_for(lock_retry);
  }
  held_ = file_.fd >= 0;
}

}  // namespace torvanex
