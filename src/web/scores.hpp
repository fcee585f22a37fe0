// The hall of fame that every player of one server shares: where it is kept, and the JSON
// that GET /scores answers.
#pragma once

#include <filesystem>
#include <string>

namespace torvanex::web {

// The hall of fame's file in the server's data folder (an absolute path when `data` is).
std::filesystem::path score_file_in(const std::filesystem::path& data);

// The hall of fame in `score_file` as a JSON array, best first: each government's rank, name,
// party, terms, years, seats, the way it ended and the date. A missing, damaged or unreadable
// file gives an empty array.
std::string scores_json(const std::filesystem::path& score_file);

}  // namespace torvanex::web
