// Runs work on a thread whose stack is as small as a host's thread may give a run: 1 MB.
// std::thread cannot choose its stack size, so this uses the thread attributes directly.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <stdexcept>

constexpr size_t kHostThreadStack = size_t{1} << 20;

inline void RunOnSmallStack(const std::function<void()>& work, size_t stackBytes = kHostThreadStack) {
  struct Call {
    const std::function<void()>* work;
    std::exception_ptr error;
  } call{&work, nullptr};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, stackBytes);
  pthread_t thread;
  const int started = pthread_create(
      &thread, &attributes,
      [](void* argument) -> void* {
        Call* c = static_cast<Call*>(argument);
        try {
          (*c->work)();
        } catch (...) {
          c->error = std::current_exception();
        }
        return nullptr;
      },
      &call);
  pthread_attr_destroy(&attributes);
  if (started != 0) throw std::runtime_error("could not start a thread");
  pthread_join(thread, nullptr);
  if (call.error) std::rethrow_exception(call.error);
}
