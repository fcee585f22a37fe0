// Capabilities, no-new-privileges and Landlock, by system call: the child calls nothing that is
// not async-signal-safe.
#include "web/confinement.hpp"

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/landlock.h>
#include <linux/securebits.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace torvanex::web {

namespace {

// The rights of the kernel's Landlock interface, by the version that brought them (the
// system's headers may be older than the kernel).
constexpr std::uint64_t fs_execute = 1ULL << 0;
constexpr std::uint64_t fs_write_file = 1ULL << 1;
constexpr std::uint64_t fs_read_file = 1ULL << 2;
constexpr std::uint64_t fs_read_dir = 1ULL << 3;
constexpr std::uint64_t fs_remove_file = 1ULL << 5;
constexpr std::uint64_t fs_make_reg = 1ULL << 8;
constexpr std::uint64_t fs_truncate = 1ULL << 14;  // version 3
constexpr std::uint64_t fs_all_of_version_1 = (1ULL << 13) - 1;
constexpr std::uint64_t fs_refer = 1ULL << 13;            // version 2
constexpr std::uint64_t fs_ioctl_dev = 1ULL << 15;        // version 5
constexpr std::uint64_t net_bind_and_connect_tcp = 0b11;  // version 4
constexpr std::uint64_t scope_unix_and_signals = 0b11;    // version 6
constexpr int rule_path_beneath = 1;

// The ruleset's attributes as the newest kernels read them; older ones read a prefix.
struct RulesetAttributes {
  std::uint64_t handled_access_fs = 0;
  std::uint64_t handled_access_net = 0;
  std::uint64_t scoped = 0;
};

struct [[gnu::packed]] PathBeneath {
  std::uint64_t allowed_access;
  std::int32_t parent_fd;
};

// What the game may do beneath its system files, and in its own folders.
constexpr std::uint64_t read_and_run = fs_execute | fs_read_file | fs_read_dir;
constexpr std::uint64_t read_and_write =
    fs_read_file | fs_read_dir | fs_write_file | fs_make_reg | fs_remove_file | fs_truncate;

// The files every game reads besides its own program: the locale, the terminal's description,
// the time zone, and the libraries of a game that is not linked statically.
constexpr const char* system_files[] = {
    "/usr/lib",
    "/lib",
    "/lib64",
    "/usr/share/locale",
    "/usr/share/terminfo",
    "/etc/terminfo",
    "/usr/share/zoneinfo",
    "/etc/localtime",
    "/etc/ld.so.cache",
};

// The rights this kernel knows, of those the game is held to.
std::uint64_t handled_fs(int version) {
  std::uint64_t rights = fs_all_of_version_1;
  if (version >= 2) rights |= fs_refer;
  if (version >= 3) rights |= fs_truncate;
  if (version >= 5) rights |= fs_ioctl_dev;
  return rights;
}

// The attributes' size this kernel reads.
std::size_t attributes_size(int version) {
  if (version >= 6) return sizeof(RulesetAttributes);
  if (version >= 4) return 2 * sizeof(std::uint64_t);
  return sizeof(std::uint64_t);
}

std::runtime_error landlock_error(const std::string& what) {
  return std::runtime_error("cannot confine a game: " + what + ": " + std::strerror(errno));
}

// Lets the game do `rights` (of those handled) beneath `path`; a path that is not there is
// skipped, since nothing can be reached through it.
void allow(int ruleset, const std::filesystem::path& path, std::uint64_t rights,
           std::uint64_t handled) {
  const int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return;
    throw landlock_error(path.string());
  }
  // A file takes only the rights that a file can have.
  struct stat status {};
  if (::fstat(fd, &status) == 0 && !S_ISDIR(status.st_mode))
    rights &= fs_execute | fs_read_file | fs_write_file | fs_truncate | fs_ioctl_dev;
  const PathBeneath rule{rights & handled, fd};
  const long added = ::syscall(SYS_landlock_add_rule, ruleset, rule_path_beneath, &rule, 0);
  const int error = errno;
  ::close(fd);
  errno = error;
  if (added != 0) throw landlock_error(path.string());
}

// The capabilities in this process's bounding set, and whether it runs as root.
BoundingSet bounding_set_now() {
  BoundingSet set;
  set.root = ::getuid() == 0 || ::geteuid() == 0;
  for (int cap = 0; set.count < int(set.caps.size()); ++cap) {
    const int held = ::prctl(PR_CAPBSET_READ, cap, 0, 0, 0);
    if (held < 0) break;  // past the last capability this kernel knows
    if (held == 1) set.caps[std::size_t(set.count++)] = cap;
  }
  return set;
}

// The server's bounding set, looked up for its first game: the server drops none of its own, and
// a child that drops one already gone loses nothing by it.
const BoundingSet& servers_bounding_set() {
  static const BoundingSet set = bounding_set_now();
  return set;
}

// Takes away every capability the process might hold or gain again through exec: the bounding
// and ambient sets and, while it can still do so, root's special standing. `bounding` lists the
// capabilities of the bounding set, found before the child starts.
bool drop_capabilities(const BoundingSet& bounding) {
  ::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0);
  ::prctl(PR_SET_SECUREBITS,
          SECBIT_NOROOT | SECBIT_NOROOT_LOCKED | SECBIT_NO_SETUID_FIXUP |
              SECBIT_NO_SETUID_FIXUP_LOCKED | SECBIT_KEEP_CAPS_LOCKED |
              SECBIT_NO_CAP_AMBIENT_RAISE | SECBIT_NO_CAP_AMBIENT_RAISE_LOCKED,
          0, 0, 0);
  // Without CAP_SETPCAP the bounding set stays; it gives nothing back through exec to a process
  // that is not root and may gain no privilege, but root would have it all again.
  for (int i = 0; i < bounding.count; ++i)
    if (::prctl(PR_CAPBSET_DROP, bounding.caps[std::size_t(i)], 0, 0, 0) != 0 && bounding.root)
      return false;
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capset, &header, none) == 0) return true;
  // A filter of system calls may refuse capset itself: then it is enough that none is held.
  __user_cap_data_struct held[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capget, &header, held) != 0) return false;
  for (const __user_cap_data_struct& part : held)
    if (part.effective != 0 || part.permitted != 0 || part.inheritable != 0) return false;
  return true;
}

}  // namespace

int landlock_version() {
  const long version =
      ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
  return version > 0 ? int(version) : 0;
}

GameConfinement::GameConfinement(const std::filesystem::path& program,
                                 const std::vector<std::filesystem::path>& writable,
                                 const std::filesystem::path& terminal)
    : bounding_(servers_bounding_set()) {
  static const int version = landlock_version();  // the kernel's, for as long as it runs
  if (version == 0) return;
  RulesetAttributes attributes;
  attributes.handled_access_fs = handled_fs(version);
  attributes.handled_access_net = version >= 4 ? net_bind_and_connect_tcp : 0;
  attributes.scoped = version >= 6 ? scope_unix_and_signals : 0;
  ruleset_ = int(::syscall(SYS_landlock_create_ruleset, &attributes, attributes_size(version), 0));
  if (ruleset_ < 0) throw landlock_error("no ruleset");
  ::fcntl(ruleset_, F_SETFD, FD_CLOEXEC);
  try {
    allow(ruleset_, program, fs_execute | fs_read_file, attributes.handled_access_fs);
    allow(ruleset_, terminal, fs_read_file | fs_write_file | fs_ioctl_dev,
          attributes.handled_access_fs);
    for (const char* path : system_files)
      allow(ruleset_, path, read_and_run, attributes.handled_access_fs);
    for (const std::filesystem::path& folder : writable)
      allow(ruleset_, folder, read_and_write, attributes.handled_access_fs);
  } catch (...) {
    ::close(ruleset_);
    throw;
  }
}

GameConfinement::~GameConfinement() {
  if (ruleset_ >= 0) ::close(ruleset_);
}

bool GameConfinement::confine_this_process() const {
  if (!drop_capabilities(bounding_)) return false;
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
  return ruleset_ < 0 || ::syscall(SYS_landlock_restrict_self, ruleset_, 0) == 0;
}

}  // namespace torvanex::web
