// Loops and Compare. A loop statement only announces its loop: the interpreter repeats the
// item after it, as a condition's skip is carried out by the scan and not by the condition.
#include "common/NkScriptError.h"
#include "engine/CommandTable.h"
#include "engine/ErrorTexts.h"
#include "engine/Interpreter.h"

void Commands::Loop(CommandCall& call) {
  const int32_t count = call.interp.Vals().IntParam(call.params[0]);
  call.interp.AnnounceLoop(LoopKind::Count, count, call.params);
}

// The first test belongs to the statement: an error in it is the statement's own.
void Commands::While(CommandCall& call) {
  const bool first = ResultMatchesAny(call.interp, call.params);
  call.interp.AnnounceLoop(LoopKind::While, 0, call.params, first);
}

void Commands::WhileN(CommandCall& call) {
  const bool first = !ResultEquals(call.interp, call.params);
  call.interp.AnnounceLoop(LoopKind::WhileN, 0, call.params, first);
}

void Commands::ExitLoop(CommandCall& call) { call.interp.LeaveRound(LoopJump::Exit, "ExitLoop"); }

void Commands::ContinueLoop(CommandCall& call) { call.interp.LeaveRound(LoopJump::Continue, "ContinueLoop"); }

void Commands::Compare(CommandCall& call) {
  const int32_t a = call.interp.Vals().IntParam(call.params[0]);
  const int32_t b = call.interp.Vals().IntParam(call.params[1]);
  call.interp.Vals().SetResult(a < b ? -1 : a > b ? 1 : 0);
}
