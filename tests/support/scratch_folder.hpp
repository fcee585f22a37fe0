// A folder of a test's own, for the files its game or server writes.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace torvanex::testing_support {

// A new, empty folder under the temporary directory ($TMPDIR, or /tmp), removed with everything
// in it when it goes. `name` starts the folder's name, so that one left by a killed test says
// whose it was.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name = "torvanex") {
    const char* temporary = std::getenv("TMPDIR");
    path_ = std::string(temporary != nullptr && *temporary == '/' ? temporary : "/tmp") + "/" +
            name + "-XXXXXX";
    if (::mkdtemp(path_.data()) == nullptr)
      throw std::runtime_error("no temporary folder for " + name);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  // The path of `name` in the folder.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace torvanex::testing_support
