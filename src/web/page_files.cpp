// Loading the page's fixed files and finding one by the exact path it is served at.
#include "web/page_files.hpp"

#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace torvanex::web {

namespace {

// Reads the page's files into a map when PageFiles is built, then answers requests from that map
// alone. The constructor picks one folder with page_folder and loads every row of fixed_files from
// it with whole_file; either throws if something is missing, so no half-filled PageFiles comes to
// exist. find only compares a request's path with the map's keys.
struct FixedFile {
  const char* served_at;
  const char* name;
  const char* content_type;
};

// The size must match the rows: a row too few would leave null pointers, from which the
// constructor would build a key.
constexpr std::array<FixedFile, 7> fixed_files = {{
    {"/", "index.html", "text/html; charset=utf-8"},
    {"/index.html", "index.html", "text/html; charset=utf-8"},
    {"/app.js", "app.js", "text/javascript; charset=utf-8"},
    {"/style.css", "style.css", "text/css; charset=utf-8"},
    {"/xterm.js", "xterm.js", "text/javascript; charset=utf-8"},
    {"/xterm.css", "xterm.css", "text/css; charset=utf-8"},
    {"/addon-webgl.js", "addon-webgl.js", "text/javascript; charset=utf-8"},
}};

// The page's folder: the first of the places it is installed to that holds index.html.
std::filesystem::path page_folder(const std::filesystem::path& program_folder) {
  // Only index.html decides. If another file is missing from the chosen folder, whole_file throws
  // and the second folder is not tried.
  for (const auto& folder :
       {program_folder / "web", program_folder / ".." / "share" / "torvanex" / "web"})
    if (std::filesystem::is_regular_file(folder / "index.html")) return folder;
  throw std::runtime_error("no page to serve: neither " + (program_folder / "web").string() +
                           " nor " + (program_folder / "../share/torvanex/web").string() +
                           " holds index.html");
}

std::string whole_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  // Stream buffer iterators copy the bytes as they are, white space included.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

PageFiles::PageFiles(const std::filesystem::path& program_folder) {
  const std::filesystem::path folder = page_folder(program_folder);
  for (const FixedFile& file : fixed_files)
    files_[file.served_at] = PageFile{file.content_type, whole_file(folder / file.name)};
}

const PageFile* PageFiles::find(std::string_view target) const {
  // "/app.js?v=2" is looked up as "/app.js"; without a question mark, find gives npos and substr
  // keeps the whole target.
  const auto it = files_.find(target.substr(0, target.find('?')));
  // The pointer leads into the map and is good for as long as this PageFiles lives.
  return it == files_.end() ? nullptr : &it->second;
}

}  // namespace torvanex::web
