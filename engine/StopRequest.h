// A stop asked for from outside a run (the host's stop entry), as long work looks at it. Work
// that may take long polls the request between its steps and, once a stop is asked for,
// leaves by throwing RunStopped, which the interpreter takes as the quiet end of the run.
#pragma once

#include <atomic>

// Not a script error: it shows no message and ends every text of the run.
struct RunStopped {};

class StopPoll {
 public:
  StopPoll() = default;
  explicit StopPoll(const std::atomic<bool>* requested) : requested_(requested) {}

  bool Requested() const { return requested_ != nullptr && requested_->load(std::memory_order_relaxed); }
  void operator()() const {
    if (Requested()) throw RunStopped();
  }

 private:
  const std::atomic<bool>* requested_ = nullptr;
};
