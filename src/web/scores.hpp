// The hall of fame that every player of one server shares: where it is kept, and the JSON
// that GET /scores answers.
#pragma once

#include <filesystem>
#include <string>

namespace torvanex::web {

// The hall of fame's own folder in the server's data folder: the games may write there, and
// nowhere else of the data folder but their players' folders.
std::filesystem::path hall_of_fame_folder_in(const std::filesystem::path& data);

// The hall of fame's file (an absolute path when `data` is).
std::filesystem::path score_file_in(const std::filesystem::path& data);

// Makes the hall of fame's folder (private to the server) when it is not there. Throws
// std::system_error when it cannot be made.
void prepare_hall_of_fame_folder(const std::filesystem::path& data);

// A hall of fame put in the data folder itself, where older servers kept it, takes the place of
// the one in the hall of fame's folder (the games cannot write there).
void adopt_older_score_file(const std::filesystem::path& data);

// The hall of fame in `score_file` as a JSON array, best first: each government's rank, name,
// party, terms, years, seats, the way it ended and the date. A missing, damaged or unreadable
// file gives an empty array.
std::string scores_json(const std::filesystem::path& score_file);

}  // namespace torvanex::web
