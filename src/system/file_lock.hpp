// A lock that one program at a time holds on a shared file while it changes it (the hall of
// fame, shared by every game of an account).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

#include "system/whole_file.hpp"

namespace torvanex {

// Takes the exclusive lock (flock) of the open file `fd`, tried every `retry` until it is free or
// `longest_wait` has gone: 0, or the error of the last try (EWOULDBLOCK when another program held
// it all the while).
int lock_within(int fd, std::chrono::milliseconds longest_wait, std::chrono::milliseconds retry);

// Takes or lets go the write lock of the one byte at `byte` of the open file `fd`, held by that
// open file (F_OFD_SETLK, without waiting), so that one lock file holds several locks: false with
// errno EAGAIN or EACCES when another holds it, or another errno on a fault. Plain system calls,
// fit for a child between clone and exec.
bool lock_byte(int fd, off_t byte);
bool unlock_byte(int fd, off_t byte);

// The exclusive lock of the file `lock_path` (made, private to the player, when it is not
// there), tried until it is free or `longest_wait` has gone; let go when it goes.
class FileLock {
 public:
  FileLock(const std::string& lock_path, std::chrono::milliseconds longest_wait);
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return held_; }
  // Why the lock is not held: the error of the open or of the last try (EWOULDBLOCK when
  // another program held it all the while).
  int error() const { return error_; }

 private:
  FileHandle file_;
  bool held_ = false;
  int error_ = 0;
};

}  // namespace torvanex
