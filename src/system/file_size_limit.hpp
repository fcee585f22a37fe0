// Writing a file under a file-size limit (ulimit -f): a write past the limit fails with "File too
// large" instead of ending the program.
#pragma once

#include <signal.h>

namespace torvanex {

// While it lives, SIGXFSZ is ignored, so that a write past the limit returns EFBIG and the game
// can say so; the signal's own handling comes back when it goes.
class FileSizeLimitAsError {
 public:
  FileSizeLimitAsError() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &previous_);
  }
  ~FileSizeLimitAsError() { sigaction(SIGXFSZ, &previous_, nullptr); }
  FileSizeLimitAsError(const FileSizeLimitAsError&) = delete;
  FileSizeLimitAsError& operator=(const FileSizeLimitAsError&) = delete;

 private:
  struct sigaction previous_ = {};
};

}  // namespace torvanex
