// A directory of saved games held in memory, whose writes can be made to fail: for tests only.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "state/save_directory.hpp"

namespace torvanex {

// A directory held in memory, whose writes can be made to fail.
class MemorySaveDirectory : public SaveDirectory {
 public:
  // Lists the file names held.
  std::vector<std::string> names() override;
  // The held file, or cannot_open.
  Result<std::string, ReadFailure> read_file(const std::string& name) override;
  // Stores the file, unless this is the write chosen to fail.
  Result<void> write_file(const std::string& name, std::string_view contents) override;

  // Puts a file in the directory as if it had always been there.
  void add(const std::string& name, std::string contents) { files_[name] = std::move(contents); }
  // Makes the `nth` write from now (1 for the next one) fail with `reason`, leaving every file
  // as it was.
  void fail_write(int nth, std::string reason);
  // Makes every read of `name` fail as a file that is there but cannot be opened, for `reason`.
  void refuse_read(const std::string& name, std::string reason) {
    refused_reads_[name] = std::move(reason);
  }
  const std::map<std::string, std::string>& files() const { return files_; }
  int writes() const { return writes_; }

 private:
  std::map<std::string, std::string> files_;
  std::map<std::string, std::string> refused_reads_;
  int writes_ = 0;
  int failing_write_ = 0;
  std::string failure_reason_;
};

}  // namespace torvanex
