// The in-memory directory of saved games.
#include "support/memory_save_directory.hpp"

namespace torvanex {

std::vector<std::string> MemorySaveDirectory::names() {
  std::vector<std::string> names;
  for (const auto& [name, contents] : files_) names.push_back(name);
  return names;
}

Result<std::string, ReadFailure> MemorySaveDirectory::read_file(const std::string& name) {
  // A refusal is looked up first, so it hides a file held under the same name.
  if (const auto refused = refused_reads_.find(name); refused != refused_reads_.end())
    return cannot_open(refused->second);
  const auto file = files_.find(name);
  if (file == files_.end()) return cannot_open();
  return file->second;
}

Result<void> MemorySaveDirectory::write_file(const std::string& name, std::string_view contents) {
  // The count rises before the comparison, so a failed write counts too: after 2 writes,
  // fail_write(1) sets 3, and only the next write fails. The initial 0 never matches.
  if (++writes_ == failing_write_) return failure(failure_reason_);
  files_[name] = std::string(contents);
  return {};
}

void MemorySaveDirectory::fail_write(int nth, std::string reason) {
  failing_write_ = writes_ + nth;
  failure_reason_ = std::move(reason);
}

}  // namespace torvanex
