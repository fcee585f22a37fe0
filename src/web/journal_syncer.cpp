// The syncing thread: it sleeps until a game writes, waits out the rest of the period since its
// last sync, and syncs everything written meanwhile at once.
#include "web/journal_syncer.hpp"

#include <pthread.h>

#include <csignal>

namespace torvanex::web {

JournalSyncer::JournalSyncer(Sync sync, std::chrono::milliseconds period)
    : sync_(std::move(sync)), period_(period) {
  // Its thread holds every signal: the server's handlers run on the server's thread alone.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  thread_ = std::thread([this] { run(); });
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

JournalSyncer::~JournalSyncer() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void JournalSyncer::written() {
  if (written_.exchange(true, std::memory_order_acq_rel)) return;  // a sync is due already
  // Taken and let go so that the thread cannot miss this between its look and its sleep.
  { const std::lock_guard lock(mutex_); }
  wake_.notify_one();
}

void JournalSyncer::run() {
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now() - period_;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || written_.load(std::memory_order_acquire); });
    // What is written meanwhile goes with it; a server that stops syncs at once.
    wake_.wait_until(lock, last + period_, [this] { return stopping_; });
    if (written_.exchange(false, std::memory_order_acq_rel)) {
      lock.unlock();
      sync_();
      last = Clock::now();
      lock.lock();
    }
    if (stopping_ && !written_.load(std::memory_order_acquire)) return;
  }
}

}  // namespace torvanex::web
