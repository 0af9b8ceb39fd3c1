// The run values the language keeps for the whole library, in one place. One run at a time
// uses them (the host guarantees it); the atomics are there because GetRunDepth may be read
// and a stop may be asked for from other threads while a run is going on.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/Random.h"

struct LibraryState {
  std::atomic<bool> KeepRunning{false};
  // A stop asked for from outside the run; unlike KeepRunning, the start of a block does not
  // clear it.
  std::atomic<bool> StopRequested{false};
  // Whether a run has begun and not yet ended, and the lock that keeps a stop request and the
  // run's beginning and end in one order: a request belongs to the run in progress, never to
  // a later one.
  bool RunInProgress = false;
  std::mutex RunLock;
  uint32_t SkipCount = 0;
  std::atomic<int32_t> RunDepth{0};
  Random random;              // the generator of "Rnd", seeded by Init
  std::string DialogCaption;  // title of the input and list dialogs
};
