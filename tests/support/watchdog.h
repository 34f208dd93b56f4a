#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace kwy::test {

// Ends the test process with a failure when the scope it guards does not end
// in time: a read that blocks (a pipe no one writes) then fails the test run
// instead of hanging it. It fires only on a hang; a scope that ends stops it.
class Watchdog {
public:
  explicit Watchdog(const char *what, std::chrono::seconds limit = std::chrono::seconds(5))
      : thread_([this, what, limit] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
            std::fprintf(stderr, "FAILED: %s did not return within %lld s\n", what,
                         static_cast<long long>(limit.count()));
            std::fflush(stderr);
            std::_Exit(1);
          }
        }) {}
  ~Watchdog() {
    {
      const std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_one();
    thread_.join();
  }
  Watchdog(const Watchdog &) = delete;
  Watchdog &operator=(const Watchdog &) = delete;

private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread thread_;
};

} // namespace kwy::test
