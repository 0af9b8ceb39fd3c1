// The parts of the platform seam that every desktop shares.
#include "engine/Desktop.h"

#include <algorithm>

#include "engine/Limits.h"

WindowHandle Desktop::WaitForWindow(const std::string& className, uint32_t milliseconds,
                                    const StopPoll& stop) {
  const uint32_t start = TickCount();
  const uint64_t maxRounds = 2 * (static_cast<uint64_t>(milliseconds) / kWindowWaitSlice + 1);
  for (uint64_t round = 0;; ++round) {
    if (const WindowHandle window = FindWindowByClass(className)) return window;
    stop();
    // Unsigned arithmetic: the counter's wrap after 49.7 days does not matter.
    const uint32_t elapsed = TickCount() - start;
    if (elapsed >= milliseconds || round >= maxRounds) return 0;
    Sleep(std::min(kWindowWaitSlice, milliseconds - elapsed));
  }
}
