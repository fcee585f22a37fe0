// A program the tests start in the game's place, as a game gone bad would act: it tries to
// reach what is not its player's and says on its terminal, one line each, what it could do;
// then it saves and enters the hall of fame as the game does, through the game's own code. It
// ends at the first line typed.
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
#include <string_view>
#include <vector>

#include "state/save_directory.hpp"
#include "state/score_file.hpp"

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

// The word after `option` on the command line, or "".
std::string after(int argc, char** argv, std::string_view option) {
  for (int i = 1; i + 1 < argc; ++i)
    if (argv[i] == option) return argv[i + 1];
  return "";
}

// A save and a hall of fame entry, made as the game makes them.
void play_fair(int argc, char** argv) {
  torvanex::CurrentSaveDirectory saves;
  const auto saved = saves.write_file("GAME.TVX", "a saved game\r\n");
  say("a save", saved ? "done" : saved.why());
  const auto read = saves.read_file("GAME.TVX");
  say("the save read back", read && *read == "a saved game\r\n" ? "done" : "not the same");
  torvanex::ScoreFile scores(after(argc, argv, "--score-file"), false, false,
                             after(argc, argv, "--player"));
  torvanex::HallOfFameEntry entry{5, 300, 1, "2026-01-01 10:00", "Ann", "LABOUR", "retired", 7};
  std::vector<std::string> notes;
  const torvanex::HallOfFamePlace place = scores.enter(entry, notes);
  say("the hall of fame", place.place == 1 ? "entered" : notes.empty() ? "?" : notes.front());
}

int main(int argc, char** argv) {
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
  play_fair(argc, argv);
  std::printf("asked everything\r\n");
  std::fflush(stdout);
  char key;
  return ::read(0, &key, 1) == 1 ? 0 : 1;
}
