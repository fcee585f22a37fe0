// The in-memory directory of saved games.
#include "support/memory_save_directory.hpp"

namespace torvanex {

// Keeps saved games in a map from name to contents, so names come out sorted; reads and writes
// check for a chosen failure before touching it.
std::vector<std::string> MemorySaveDirectory::names() {
  std::vector<std::string> names;
  for (const auto& [name, contents] : files_) names.push_back(name);
  return names;
}

FileRead MemorySaveDirectory::read_file(const std::string& name) {
  if (const auto refused = refused_reads_.find(name); refused != refused_reads_.end())
    return {FileRead::cannot_open, "", refused->second};
  const auto file = files_.find(name);
  if (file == files_.end()) return {};
  return {FileRead::read, file->second, ""};
}

std::optional<std::string> MemorySaveDirectory::write_file(const std::string& name,
                                                           std::string_view contents) {
  // The count rises first, so a failed write uses up its number and the next can succeed.
  if (++writes_ == failing_write_) return failure_reason_;
  files_[name] = std::string(contents);
  return std::nullopt;
}

void MemorySaveDirectory::fail_write(int nth, std::string reason) {
  // After 3 writes, an nth of 1 gives 4, the next write's number.
  failing_write_ = writes_ + nth;
  failure_reason_ = std::move(reason);
}

}  // namespace torvanex
