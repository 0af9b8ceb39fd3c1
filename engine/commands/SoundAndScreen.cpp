// Commands for the speaker, sound files and the screen: the PC speaker's tone, playing a
// file, text painted straight onto the desktop and wiped again, and the system metrics.
#include "common/NkSpeaker.h"
#include "common/NkScriptError.h"
#include "engine/CommandTable.h"
#include "engine/Interpreter.h"

void Commands::PcSpk(CommandCall& call) {
  call.params.resize(4);
  const std::string verb = LowerAscii(call.params[0]);
  Desktop& desktop = call.interp.Platform();
  if (verb == "off") {
    desktop.SpeakerSwitch(false);
  } else if (verb == "on") {
    desktop.SpeakerSwitch(true);
  } else if (verb == "freq") {
    Values& values = call.interp.Vals();
    const int32_t switchOff = values.IntParam(call.params[3]);
    const int32_t milliseconds = values.IntParam(call.params[2]);
    const int32_t frequency = values.IntParam(call.params[1]);
    if (frequency < 0 || frequency > 0xFFFF) throw Errors::Range();
    // Every check before any sound.
    SpeakerDivisor(static_cast<uint32_t>(frequency));
    CheckToneDuration(milliseconds);
    desktop.SpeakerTone(static_cast<uint16_t>(frequency), milliseconds, (switchOff & 0xFF) != 0);
  }
}

void Commands::PlaySnd(CommandCall& call) {
  call.interp.Platform().PlaySoundFile(call.interp.Vals().StrParam(call.params[0]));
}

void Commands::DrawText(CommandCall& call) {
  Values& values = call.interp.Vals();
  const int32_t colour = values.IntParam(call.params[4]);
  if (colour < 0) throw Errors::Range();
  const int32_t height = values.IntParam(call.params[3]);
  const std::string fontName = values.StrParam(call.params[2]);
  const std::string text = values.StrParam(call.params[5]);
  const int32_t x = values.IntParam(call.params[0]);
  const int32_t y = values.IntParam(call.params[1]);
  call.interp.Platform().DrawScreenText(x, y, fontName, height, static_cast<uint32_t>(colour), text);
}

void Commands::DrawTextCls(CommandCall& call) { call.interp.Platform().RepaintScreen(); }

void Commands::SysMetrics(CommandCall& call) {
  const int32_t index = call.interp.Vals().IntParam(call.params[0]);
  call.interp.Vals().SetResult(call.interp.Platform().SystemMetric(index));
}
