// The lock of a shared file: flock on a lock file beside it, tried again every few milliseconds.
#include "system/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <thread>

namespace torvanex {

namespace {

// Offers two kinds of lock: a single byte locked or freed by one fcntl call that does not wait,
// and a whole file locked by flock, tried again until a deadline. FileLock opens its lock file and
// keeps the descriptor, whose closing lets the lock go.
constexpr std::chrono::milliseconds lock_retry{20};

bool set_byte_lock(int fd, off_t byte, short type) {
  struct flock one {};
  one.l_type = type;
  one.l_whence = SEEK_SET;
  one.l_start = byte;
  one.l_len = 1;
  return ::fcntl(fd, F_OFD_SETLK, &one) == 0;
}

}  // namespace

bool lock_byte(int fd, off_t byte) { return set_byte_lock(fd, byte, F_WRLCK); }

bool unlock_byte(int fd, off_t byte) { return set_byte_lock(fd, byte, F_UNLCK); }

int lock_within(int fd, std::chrono::milliseconds longest_wait, std::chrono::milliseconds retry) {
  const auto give_up = std::chrono::steady_clock::now() + longest_wait;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    // The time is checked only after a failed try, so even a wait of zero tries once. A try cut
    // short by a signal (EINTR) is repeated like one that found the lock taken.
    if ((error != EWOULDBLOCK && error != EINTR) || std::chrono::steady_clock::now() > give_up)
      return error;
    std::this_thread::sleep_for(retry);
  }
  return 0;
}

FileLock::FileLock(const std::string& lock_path, std::chrono::milliseconds longest_wait)
    : file_(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
  error_ = file_.fd < 0 ? errno : lock_within(file_.fd, longest_wait, lock_retry);
  held_ = file_.fd >= 0 && error_ == 0;
}

}  // namespace torvanex
