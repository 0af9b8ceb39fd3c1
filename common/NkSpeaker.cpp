/*
 * Turns a frequency into the timer divisor and makes the square wave. Fill gives only silence
 * until SetDivisor is called. Each sample advances phase_ by kTimerClock. The first half of
 * period_ gives +amplitude and the second half gives -amplitude.
 */
#include "common/NkSpeaker.h"

#include "common/NkScriptError.h"

uint16_t SpeakerDivisor(uint32_t frequency) {
  if (frequency == 0) throw Errors::DivisionByZero();
  // For 440 Hz, 1193181 / 440 gives 2711.
  const uint32_t divisor = kTimerClock / frequency;
  if (divisor > 0xFFFF) throw Errors::Range();
  return static_cast<uint16_t>(divisor);
}

void CheckToneDuration(int32_t milliseconds) {
  if (milliseconds < 0) throw Errors::Range();
}

void SquareWave::SetDivisor(uint16_t divisor) {
  const uint64_t period = static_cast<uint64_t>(divisor) * sampleRate_;
  if (period == period_) return;
  // Keep the position within the period, so the wave goes on where it stood.
  if (period_ != 0 && period != 0) phase_ = phase_ * period / period_;
  period_ = period;
}

void SquareWave::Fill(int16_t* samples, size_t count, int16_t amplitude) {
  // Frequency kTimerClock / divisor >= sampleRate / 2  <=>  2 x kTimerClock >= period.
  if (period_ == 0 || 2 * static_cast<uint64_t>(kTimerClock) >= period_) {
    for (size_t i = 0; i < count; ++i) samples[i] = 0;
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    samples[i] = phase_ < period_ / 2 ? amplitude : static_cast<int16_t>(-amplitude);
    phase_ += kTimerClock;
    if (phase_ >= period_) phase_ -= period_;
  }
}
