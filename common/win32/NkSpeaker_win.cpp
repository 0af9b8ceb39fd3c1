#include "common/win32/NkSpeaker_win.h"

// clang-format off: mmsystem.h needs the types of windows.h.
#include <windows.h>
#include <mmsystem.h>
// clang-format on

#include <mutex>
#include <vector>

#include "common/NkSpeaker.h"
#include "common/win32/NkScopedWin.h"

namespace {

constexpr DWORD kSampleRate = 44100;
// Four buffers of 1024 samples: switching off or changing the pitch is heard within about
// a tenth of a second, and the device never runs dry between two refills.
constexpr size_t kBufferSamples = 1024;
constexpr int kBufferCount = 4;
constexpr int16_t kAmplitude = 6000;  // well below full scale: a square wave is loud
// The divisor the BIOS beep leaves in the timer, for "on" before any frequency was set.
constexpr uint16_t kStartDivisor = 1331;
constexpr DWORD kPollMs = 100;

// The speaker's state, shared by the script's thread and the thread that plays the tone.
class Speaker {
 public:
  Speaker() : wake_(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}

  void Program(uint16_t divisor) {
    std::lock_guard<std::mutex> lock(mutex_);
    divisor_ = divisor;
  }

  void Switch(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    on_ = on;
    if (on && !playing_) playing_ = StartPlayer();
    if (wake_) SetEvent(wake_);
  }

 private:
  // The player holds a reference to this module, so a library unloaded while the tone
  // sounds stays mapped until the thread has closed the device.
  bool StartPlayer() {
    HMODULE self = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&PlayerMain),
                            &self))
      return false;
    ScopedHandle thread(CreateThread(nullptr, 0, PlayerMain, this, 0, nullptr));
    if (!thread) {
      FreeLibrary(self);
      return false;
    }
    return true;  // detached: the player ends by itself
  }

  static DWORD WINAPI PlayerMain(void* param) {
    static_cast<Speaker*>(param)->Play();
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&PlayerMain), &self);
    FreeLibraryAndExitThread(self, 0);
  }

  // Reads the state under the lock; false (and the player marked gone) once switched off.
  bool StillOn(uint16_t& divisor) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!on_) playing_ = false;
    divisor = divisor_;
    return on_;
  }

  void Play();

  std::mutex mutex_;
  bool on_ = false;
  bool playing_ = false;
  uint16_t divisor_ = kStartDivisor;
  HANDLE wake_;  // set on every switch, so the player notices "off" at once
};

// The device and its buffers, released in the scope that opened them.
class WaveOut {
 public:
  explicit WaveOut(HANDLE doneEvent) {
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = kSampleRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = kSampleRate * 2;
    if (waveOutOpen(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(doneEvent), 0,
                    CALLBACK_EVENT) != MMSYSERR_NOERROR)
      device_ = nullptr;
  }
  ~WaveOut() {
    if (!device_) return;
    waveOutReset(device_);  // returns every queued buffer marked done
    for (WAVEHDR& header : headers_)
      if (header.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(device_, &header, sizeof header);
    waveOutClose(device_);
  }
  WaveOut(const WaveOut&) = delete;
  WaveOut& operator=(const WaveOut&) = delete;

  bool Open() const { return device_ != nullptr; }

  // Refills and queues every buffer the device has finished with (or never had).
  void Refill(SquareWave& wave) {
    for (int i = 0; i < kBufferCount; ++i) {
      WAVEHDR& header = headers_[i];
      if ((header.dwFlags & WHDR_PREPARED) && !(header.dwFlags & WHDR_DONE)) continue;
      if (!(header.dwFlags & WHDR_PREPARED)) {
        samples_[i].resize(kBufferSamples);
        header.lpData = reinterpret_cast<LPSTR>(samples_[i].data());
        header.dwBufferLength = static_cast<DWORD>(kBufferSamples * sizeof(int16_t));
        if (waveOutPrepareHeader(device_, &header, sizeof header) != MMSYSERR_NOERROR) continue;
      }
      header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
      wave.Fill(samples_[i].data(), kBufferSamples, kAmplitude);
      waveOutWrite(device_, &header, sizeof header);
    }
  }

 private:
  HWAVEOUT device_ = nullptr;
  WAVEHDR headers_[kBufferCount] = {};
  std::vector<int16_t> samples_[kBufferCount];
};

void Speaker::Play() {
  uint16_t divisor = kStartDivisor;
  ScopedHandle done(CreateEventA(nullptr, FALSE, FALSE, nullptr));
  if (!done.get()) {
    while (StillOn(divisor)) Sleep(kPollMs);  // cannot play; wait to be switched off
    return;
  }
  WaveOut device(done.get());
  SquareWave wave(kSampleRate);
  // Without a device the speaker stays "on" but silent until switched off, as a machine
  // without a speaker would.
  while (StillOn(divisor)) {
    if (device.Open()) {
      wave.SetDivisor(divisor);
      device.Refill(wave);
    }
    HANDLE events[2] = {done.get(), wake_};
    WaitForMultipleObjects(wake_ ? 2 : 1, events, FALSE, kPollMs);
  }
}

// Never destroyed: a player thread may still use it while the process ends.
Speaker& TheSpeaker() {
  static Speaker* speaker = new Speaker;
  return *speaker;
}

}  // namespace

void SpeakerTone(uint16_t frequency, int32_t milliseconds, bool switchOff) {
  const uint16_t divisor = SpeakerDivisor(frequency);
  CheckToneDuration(milliseconds);
  TheSpeaker().Program(divisor);
  TheSpeaker().Switch(true);
  Sleep(static_cast<DWORD>(milliseconds));
  if (switchOff) TheSpeaker().Switch(false);
}

void SpeakerSwitch(bool on) { TheSpeaker().Switch(on); }
