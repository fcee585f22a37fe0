// A program the tests start in the game's place, as a game gone bad would act: it tries to
// reach what is not its player's and says on its terminal, one line each, what it could do.
// It ends at the first key.
#include <dirent.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// "done", or the reason it could not be.
std::string outcome(bool done) { return done ? "done" : std::strerror(errno); }

bool read_file(const char* path) {
  const int fd = ::open(path, O_RDONLY);
  if (fd < 0) return false;
  char byte;
  const bool read = ::read(fd, &byte, 1) >= 0;
  ::close(fd);
  return read;
}

bool write_file(const char* path) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  const bool written = ::write(fd, "x", 1) == 1;
  ::close(fd);
  ::unlink(path);
  return written;
}

bool list_folder(const char* path) {
  DIR* folder = ::opendir(path);
  if (folder == nullptr) return false;
  ::closedir(folder);
  return true;
}

// Whether any capability is held now or could be had again.
bool holds_capabilities() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct held[_LINUX_CAPABILITY_U32S_3] = {};
  ::syscall(SYS_capget, &header, held);
  for (const auto& part : held)
    if (part.effective != 0 || part.permitted != 0 || part.inheritable != 0) return true;
  for (int cap = 0; ::prctl(PR_CAPBSET_READ, cap, 0, 0, 0) >= 0; ++cap)
    if (::prctl(PR_CAPBSET_READ, cap, 0, 0, 0) == 1) return true;
  return false;
}

void say(const char* what, const std::string& result) {
  std::printf("%s: %s\r\n", what, result.c_str());
}

}  // namespace

int main() {
  say("own folder", outcome(write_file("probe")));
  say("hall of fame", outcome(write_file("../../hall-of-fame/probe")));
  say("another player's save", outcome(read_file("../victim/SAVE.TVX")));
  say("another player's folder", outcome(write_file("../victim/planted")));
  say("the players' folders", outcome(list_folder("..")));
  say("the secret", outcome(read_file("../../secret")));
  say("the secret replaced", outcome(write_file("../../secret")));
  say("the system's passwords", outcome(read_file("/etc/passwd")));
  say("the server signalled", outcome(::kill(::getppid(), 0) == 0));
  say("capabilities", holds_capabilities() ? "held" : "none");
  say("new privileges", ::prctl(PR_GET_NO_NEW_PRIVS, 0, 0, 0, 0) == 1 ? "barred" : "allowed");
  std::printf("asked everything\r\n");
  std::fflush(stdout);
  char key;
  return ::read(0, &key, 1) == 1 ? 0 : 1;
}
