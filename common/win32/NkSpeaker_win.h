// The PC speaker in software. Current Windows forbids programs the timer and speaker ports
// (the port write faults), so the tone the ports would make, 1193181 / divisor hertz as a
// square wave, is played through the system's wave-out device instead. Without a sound
// device the speaker is silent and nothing is reported.
#pragma once

#include <cstdint>

// Programs the frequency, switches the speaker on, waits the duration on the calling thread
// and, when switchOff is set, switches it off again; otherwise the tone sounds on. A
// frequency of 0 is a division by zero, 1 to 18 and a negative duration a range error, all
// raised before anything sounds.
void SpeakerTone(uint16_t frequency, int32_t milliseconds, bool switchOff);

// On: sounds at the frequency programmed last until switched off, from a background thread.
void SpeakerSwitch(bool on);
