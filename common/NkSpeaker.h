// The PC speaker's tone as the interval timer makes it: its 1193181 Hz clock divided by a
// 16-bit divisor gives a square wave. The checks and the wave itself are portable; the sound
// device that plays the wave is NkSpeaker_win.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t kTimerClock = 1193181;

// 1193181 divided by the frequency. Raises division by zero for 0 and the range error when
// the divisor does not fit 16 bits (frequencies 1 to 18), before anything sounds.
uint16_t SpeakerDivisor(uint32_t frequency);

// A negative duration is a range error.
void CheckToneDuration(int32_t milliseconds);

// A square wave of kTimerClock / divisor hertz in 16-bit mono samples. The phase is kept
// in whole units (one sample advances it by kTimerClock, one period is divisor x sample
// rate), so the pitch never drifts however long the tone sounds, and a change of divisor
// continues from the current phase without a click.
class SquareWave {
 public:
  explicit SquareWave(uint32_t sampleRate) : sampleRate_(sampleRate) {}
  void SetDivisor(uint16_t divisor);
  // Tones at or above half the sample rate cannot be sampled; they come out as silence,
  // which is what the ear makes of them anyway.
  void Fill(int16_t* samples, size_t count, int16_t amplitude);

 private:
  uint32_t sampleRate_;
  uint64_t period_ = 0;  // divisor x sample rate; 0 until a divisor is set
  uint64_t phase_ = 0;
};
