// The software speaker's checks and wave, and the about box's build note.
#include <gtest/gtest.h>

#include <vector>

#include "common/NkBuildNote.h"
#include "common/NkSpeaker.h"
#include "common/NkScriptError.h"

// The divisor is the timer clock of 1193181 divided by the frequency, with the remainder dropped:
// 440 gives 2711.77, written as 2711. For 18 the quotient 66287 no longer fits 16 bits and is a
// range error, and 0 divides by zero.
TEST(SpeakerDivisor, IntegerDivisionOfTheTimerClockThatFits16Bits) {
  struct Case {
    uint32_t frequency;
    int divisor;  // -1: range error, -2: division by zero
  } cases[] = {{19, 62799}, {440, 2711}, {1000, 1193}, {65535, 18}, {18, -1}, {1, -1}, {0, -2}};
  for (const Case& c : cases) {
    try {
      EXPECT_EQ(SpeakerDivisor(c.frequency), c.divisor) << c.frequency;
    } catch (const ScriptError& error) {
      // The message tells the two errors apart, and EXPECT_LT fails if a frequency expected to
      // give a divisor threw.
      EXPECT_STREQ(error.what(), c.divisor == -2 ? "Division by zero" : "Range check error") << c.frequency;
      EXPECT_LT(c.divisor, 0) << c.frequency;
    }
  }
  EXPECT_THROW(CheckToneDuration(-1), ScriptError);
  EXPECT_NO_THROW(CheckToneDuration(0));
}

namespace {

// Rising edges in one second of the wave, filled in buffers of an awkward size.
int CyclesInOneSecond(uint16_t divisor, size_t buffer) {
  constexpr uint32_t rate = 44100;
  SquareWave wave(rate);
  wave.SetDivisor(divisor);
  std::vector<int16_t> samples(rate);
  // Buffer sizes that do not divide 44100 make the last Fill shorter, and the count only comes out
  // right if the wave's phase carries over from one Fill to the next.
  for (size_t at = 0; at < rate; at += buffer)
    wave.Fill(samples.data() + at, std::min<size_t>(buffer, rate - at), 100);
  int edges = 0;
  // A rising edge is a step from a negative sample to a positive one.
  for (size_t i = 1; i < samples.size(); ++i) edges += samples[i - 1] < 0 && samples[i] > 0;
  return edges;
}

}  // namespace

TEST(SquareWave, SoundsTheTimersFrequencyWithoutDrift) {
  EXPECT_NEAR(CyclesInOneSecond(2711, 1024), 440, 1);  // 1193181 / 2711 = 440.1 Hz
  EXPECT_NEAR(CyclesInOneSecond(2711, 37), 440, 1);
  EXPECT_NEAR(CyclesInOneSecond(62799, 1024), 19, 1);
  EXPECT_NEAR(CyclesInOneSecond(119, 1000), 10026, 1);
}

TEST(SquareWave, ToneBeyondHalfTheSampleRateIsSilent) {
  SquareWave wave(44100);
  wave.SetDivisor(18);  // 66288 Hz
  // The buffer starts at 7, so any sample Fill left unwritten fails the check. A tone of 66288 Hz
  // lies above 22050 Hz, half the rate, and must come out as zeros.
  std::vector<int16_t> samples(256, 7);
  wave.Fill(samples.data(), samples.size(), 100);
  for (int16_t sample : samples) ASSERT_EQ(sample, 0);
}

TEST(BuildNote, NamesTheToolThenTheWeekdayDateAndTime) {
  struct Case {
    int year, month, day, weekday;
  } days[] = {{1970, 1, 1, 4}, {2000, 2, 29, 2}, {2023, 12, 31, 0}, {2024, 1, 1, 1}, {2024, 3, 1, 5}};
  // Weekday answers 0 to 6. BuildNote spells the day and month in full from the date text. A date
  // it cannot read is kept as it stands, still followed by the time.
  for (const Case& c : days)
    EXPECT_EQ(Weekday(c.year, c.month, c.day), c.weekday) << c.year << "-" << c.month;
  EXPECT_EQ(BuildNote("GCC 12.2", "Jan  1 2024", "10:00:05"),
            "Compiled with GCC 12.2 on\r\nMonday, 1 January 2024, 10:00:05");
  EXPECT_EQ(BuildNote("GCC", "Feb 29 2000", "23:59:59"),
            "Compiled with GCC on\r\nTuesday, 29 February 2000, 23:59:59");
  EXPECT_EQ(BuildNote("GCC", "??? ?? ????", "x"), "Compiled with GCC on\r\n??? ?? ????, x");
}
