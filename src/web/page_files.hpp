// The page and its scripts: a fixed set of files read into memory once, at start. No path from
// a request ever reaches the file system.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace torvanex::web {

struct PageFile {
  std::string content_type;
  std::string body;
};

class PageFiles {
 public:
  // Reads every file of the page from the first folder that has index.html:
  // `<program folder>/web`, then `<program folder>/../share/torvanex/web`. Throws
  // std::runtime_error naming what is missing.
  explicit PageFiles(const std::filesystem::path& program_folder);

  // The file served at `target` (a request's path, its query left off), or null.
  const PageFile* find(std::string_view target) const;

 private:
  std::map<std::string, PageFile, std::less<>> files_;  // by the path served
};

}  // namespace torvanex::web
