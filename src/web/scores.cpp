// Reading the shared hall of fame with the game's own reader and writing it as JSON.
#include "web/scores.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "state/score_file.hpp"
#include "web/json_text.hpp"
#include "web/private_folder.hpp"

namespace torvanex::web {

namespace {

// One government as a JSON object.
std::string entry_json(int rank, const HallOfFameEntry& entry) {
  return "{\"rank\": " + std::to_string(rank) + ", \"name\": " + json_string(entry.name) +
         ", \"party\": " + json_string(entry.party) +
         ", \"terms\": " + std::to_string(entry.terms) +
         ", \"years\": " + std::to_string(entry.years) +
         ", \"seats\": " + std::to_string(entry.seats) +
         ", \"ended\": " + json_string(entry.ended) + ", \"date\": " + json_string(entry.date) +
         "}";
}

}  // namespace

std::filesystem::path hall_of_fame_folder_in(const std::filesystem::path& data) {
  return data / "hall-of-fame";
}

std::filesystem::path score_file_in(const std::filesystem::path& data) {
  return hall_of_fame_folder_in(data) / "scores";
}

void prepare_hall_of_fame_folder(const std::filesystem::path& data) {
  const std::filesystem::path folder = hall_of_fame_folder_in(data);
  make_private_folder(folder);
  adopt_older_score_file(data);
}

void adopt_older_score_file(const std::filesystem::path& data) {
  const std::filesystem::path older = data / "scores";
  struct stat status {};
  if (::lstat(older.c_str(), &status) == 0 && S_ISREG(status.st_mode))
    ::rename(older.c_str(), score_file_in(data).c_str());
}

std::string scores_json(const std::filesystem::path& score_file) {
  ScoreFile file(score_file.string(), false);
  // A damaged file is the games' to set aside when one next ends; here it reads as empty.
  std::vector<std::string> notes;
  const std::vector<HallOfFameEntry> hall = file.read(notes);
  std::string json = "[";
  for (std::size_t i = 0; i < hall.size(); ++i)
    json += (i == 0 ? "\n" : ",\n") + entry_json(int(i) + 1, hall[i]);
  return json + "\n]\n";
}

}  // namespace torvanex::web
