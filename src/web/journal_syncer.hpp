// The journals of every game reach the disk together: one sync of the data folder's file system
// at most once a period, and only while games write, so that an idle server is not woken for it.
// Each game syncing its own journal every second would be thousands of disk flushes a second
// with many games, each holding up that game's answer to the next key.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace torvanex::web {

class JournalSyncer {
 public:
  using Sync = std::function<void()>;

  // Calls `sync` on a thread of its own (every signal held), at most once every `period`.
  JournalSyncer(Sync sync, std::chrono::milliseconds period);
  JournalSyncer(const JournalSyncer&) = delete;
  JournalSyncer& operator=(const JournalSyncer&) = delete;
  // What was written before is synced, then the thread ends.
  ~JournalSyncer();

  // A game has written to its journal: it reaches the disk within a period of the last sync, or
  // at once when none was that recent. Cheap enough for every piece of a game's output.
  void written();

 private:
  void run();

  Sync sync_;
  std::chrono::milliseconds period_;
  std::atomic<bool> written_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once everything above is made
};

}  // namespace torvanex::web
