// The library's boundary as a host sees it: the export, the record, the command names, and
// runs that always end with the completion message.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "tests/win32/LibraryFixture.h"

namespace {

const char* const kNames[] = {
    "if",      "ifn",        "StrCopy",    "StrCat",      "StrLen",       "IntSet",      "IntToStr",
    "IntShow", "Rnd",        "TickCount",  "Exec",        "Input",        "QueryItem",   "PostMsg",
    "SendMsg", "SysMetrics", "DrawText",   "DrawTextCls", "GetKeyState",  "SetKeyState", "WndClass",
    "Sleep",   "Mouse",      "GetClipbrd", "SetClipbrd",  "DelClipBrd",   "SendVKey",    "SendText",
    "PcSpk",   "PlaySnd",    "MsgBox",     "Break",       "PostCmd",      "SendCmd",     "HostCmd",
    "Loop",    "While",      "WhileN",     "ExitLoop",    "ContinueLoop", "Compare",     "WndPos",
    "WndWait",
};

using LibraryTest = LibraryFixture;

}  // namespace

TEST_F(LibraryTest, RecordIsStaticAndKeepsWhatTheHostWrote) {
  EXPECT_EQ(record->Version & 0xFFFF, 0x0100u);
  EXPECT_EQ(record->Version >> 16, 0u);
  ASSERT_NE(record->Description, nullptr);
  for (auto entry :
       {reinterpret_cast<void*>(record->Init), reinterpret_cast<void*>(record->Done),
        reinterpret_cast<void*>(record->GetRunDepth), reinterpret_cast<void*>(record->GetCommandName),
        reinterpret_cast<void*>(record->RunScript), reinterpret_cast<void*>(record->About)})
    EXPECT_NE(entry, nullptr);
  QueryScriptLibProc query = FindQueryScriptLib(library);
  ScriptLibDescriptor* again = query();
  EXPECT_EQ(again, record);
  EXPECT_EQ(again->HostWnd, reinterpret_cast<uintptr_t>(host.Handle()));
  EXPECT_EQ(again->LibHandle, reinterpret_cast<uintptr_t>(library));
  record->Done();  // does nothing: the library goes on working
  BoxWatcher watcher;
  EXPECT_TRUE(Run("Debug"));
  EXPECT_EQ(watcher.Boxes().size(), 1u);
}

TEST_F(LibraryTest, CommandNamesByIndex) {
  EXPECT_EQ(record->GetCommandName(-1), 43);
  for (int i = 0; i < 43; ++i) {
    const char* name = reinterpret_cast<const char*>(record->GetCommandName(i));
    ASSERT_NE(name, nullptr) << i;
    EXPECT_STREQ(name, kNames[i]) << i;
  }
  for (int index : {43, -2, INT_MIN, INT_MAX}) EXPECT_EQ(record->GetCommandName(index), 0) << index;
}

TEST_F(LibraryTest, BoxesOfARunAndTheRunDepthInsideABlock) {
  std::vector<int32_t> depths;
  BoxWatcher watcher([&](HWND, const SeenBox&) {
    depths.push_back(record->GetRunDepth());
    return IDOK;
  });
  EXPECT_EQ(record->GetRunDepth(), 0);
  ASSERT_TRUE(Run("Debug; { Debug; } { PreProcStr(oops); } Frobnicate; Debug;"));
  EXPECT_EQ(record->GetRunDepth(), 0);
  std::vector<SeenBox> boxes = watcher.Boxes();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].caption, "Debug View: Variables");
  EXPECT_EQ(boxes[0].text, "Result=0\r\n");
  EXPECT_EQ(boxes[1].caption, "Debug View: Variables");
  EXPECT_EQ(boxes[1].text, "Result=0\r\nResult=0\r\n");
  EXPECT_EQ(boxes[2].caption, "Script Error!");
  EXPECT_EQ(boxes[2].text, "\"oops\" is not a valid string!\r\n\r\nLine 1");
  EXPECT_EQ(boxes[3].caption, "Invalid Command!");
  EXPECT_EQ(depths, (std::vector<int32_t>{1, 2, 2, 1}));
}

TEST_F(LibraryTest, VariablesDoNotSurviveARun) {
  BoxWatcher watcher;
  ASSERT_TRUE(Run("#define Kept 1\nDebug"));
  ASSERT_TRUE(Run("Debug"));
  ASSERT_EQ(watcher.Boxes().size(), 2u);
  EXPECT_EQ(watcher.Boxes()[1].text, "Result=0\r\n");
}

TEST_F(LibraryTest, CompletionIsPostedAfterErrorsAndBreak) {
  BoxWatcher watcher;
  for (const char* text : {"", "Frobnicate;", "Debug(1);", "{ Break; } Debug;", "#include missing.kvs"})
    EXPECT_TRUE(Run(text)) << text;
  EXPECT_EQ(watcher.Boxes().size(), 3u);
}

TEST_F(LibraryTest, AboutShowsTheLibraryName) {
  BoxWatcher watcher;
  record->About(host.Handle());
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  EXPECT_STREQ(watcher.Boxes()[0].caption.c_str(), record->Description);
  EXPECT_NE(watcher.Boxes()[0].text.find("Support"), std::string::npos);
}

// A long wait must not hold the user: StopScript ends the run at once, the way "Break" does,
// and the completion message comes as usual.
TEST_F(LibraryTest, StopScriptEndsALongSleepPromptly) {
  auto stop = FindExport<ScriptLibStopProc>(library, "StopScript");
  ASSERT_NE(stop, nullptr);
  BoxWatcher watcher;
  std::thread runner(
      [&] { record->RunScript("{ Sleep(60000); PreProcStr(\"never\"); } PreProcStr(\"never\");"); });
  // Stop once the run is going on, whichever statement it has reached by then.
  ASSERT_TRUE(TestWindow::PumpUntil([&] { return record->GetRunDepth() > 0; }, 10000));
  const ULONGLONG start = GetTickCount64();
  stop();
  ReceivedMessage done{};
  const bool ended = host.WaitFor(WM_SCRIPT_NOTIFY, 20000, &done);
  if (!ended) std::abort();  // the runner cannot be joined: end here rather than hang
  runner.join();
  EXPECT_EQ(done.wParam, kNotifyRunDone);
  EXPECT_LT(GetTickCount64() - start, 20000u);
  EXPECT_TRUE(watcher.Boxes().empty());
  EXPECT_EQ(record->GetRunDepth(), 0);
  // The next run is not touched by the stop.
  EXPECT_TRUE(Run("PreProcStr(\"next\");"));
  EXPECT_EQ(watcher.Boxes().size(), 1u);
}

// With a real command list the "Debug" view is far taller than the screen: it must fit the
// screen, scroll, keep its caption and its OK button on the screen, and show the same text.
TEST_F(LibraryTest, ADebugViewTallerThanTheScreenFitsItAndScrolls) {
  std::string script, expected = "Result=0\r\n";
  for (int i = 0; i < 600; ++i) {
    script += "#define cm_Command" + std::to_string(i) + " " + std::to_string(i) + "\n";
    expected += "cm_Command" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  }
  RECT boxRect{}, okRect{};
  BoxWatcher watcher([&](HWND box, const SeenBox&) {
    GetWindowRect(box, &boxRect);
    GetWindowRect(GetDlgItem(box, IDOK), &okRect);
    return IDOK;
  });
  ASSERT_TRUE(Run(script + "Debug;"));
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  EXPECT_EQ(watcher.Boxes()[0].caption, "Debug View: Variables");
  EXPECT_EQ(watcher.Boxes()[0].text, expected);
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_GE(boxRect.top, 0);
  EXPECT_LE(boxRect.bottom, height);
  EXPECT_GE(boxRect.left, 0);
  EXPECT_LE(boxRect.right, width);
  EXPECT_GT(okRect.bottom, okRect.top);
  EXPECT_GE(okRect.top, boxRect.top);
  EXPECT_LE(okRect.bottom, boxRect.bottom);

  // A short view stays a plain message box.
  ASSERT_TRUE(Run("Debug;"));
  ASSERT_EQ(watcher.Boxes().size(), 2u);
  EXPECT_EQ(watcher.Boxes()[1].text, "Result=0\r\n");
}

namespace {

// What the pause callback of a debug run saw.
struct DebugSeen {
  std::vector<std::string> pauses;  // "reason:line", the run's end as "end"
  std::vector<std::string> variables;
  HANDLE atBreakpoint = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ~DebugSeen() { CloseHandle(atBreakpoint); }
};

int32_t __stdcall RecordPause(void* context, const ScriptDebugPause* pause) {
  auto* seen = static_cast<DebugSeen*>(context);
  if (pause->reason == kScriptPauseRunEnd) {
    seen->pauses.push_back("end");
    return kScriptDebugContinue;
  }
  seen->pauses.push_back(std::to_string(pause->reason) + ":" + std::to_string(pause->line));
  if (pause->reason == kScriptPauseBreakpoint) SetEvent(seen->atBreakpoint);
  // Whether the request comes before the Sleep or during it, the run ends there.
  return pause->reason == kScriptPauseRequest ? kScriptDebugStop : kScriptDebugContinue;
}

void __stdcall RecordVariable(void* context, const char* name, int32_t kind, const char* value,
                              int32_t length) {
  static_cast<DebugSeen*>(context)->variables.push_back(std::string(name) +
                                                        (kind == kScriptVariableText ? "$" : "#") +
                                                        std::string(value, static_cast<size_t>(length)));
}

// The library's listing, for the callback below: a stdcall function, as the library calls it.
ScriptLibListVariablesProc listVariables = nullptr;

// At a breakpoint it lists the variables as well.
int32_t __stdcall PauseAndList(void* context, const ScriptDebugPause* place) {
  if (place->reason == kScriptPauseBreakpoint) listVariables(RecordVariable, context);
  return RecordPause(context, place);
}

}  // namespace

// The debug exports as a host uses them: breakpoints set beforehand, a pause request from
// another thread during a long wait, the variables listed from inside the callback.
TEST_F(LibraryTest, DebugRunsPauseAtBreakpointsAndOnRequestAndListTheVariables) {
  auto debug = FindExport<ScriptLibDebugProc>(library, "DebugScript");
  auto breakpoints = FindExport<ScriptLibBreakpointsProc>(library, "SetScriptBreakpoints");
  auto pause = FindExport<ScriptLibPauseProc>(library, "PauseScript");
  listVariables = FindExport<ScriptLibListVariablesProc>(library, "ListScriptVariables");
  ASSERT_TRUE(debug && breakpoints && pause && listVariables);
  EXPECT_EQ(listVariables(RecordVariable, nullptr), -1) << "no run is paused";
  const int32_t lines[] = {2};
  ASSERT_EQ(breakpoints("", lines, 1), 1);
  DebugSeen seen;
  std::thread runner([&] {
    debug("StrCopy(s, \"a,b\");\nIntSet(n, 7);\nSleep(60000);\nIntSet(n, 8);\n", PauseAndList, &seen, 0);
  });
  // A pause request during the long wait pauses the run at once, inside the Sleep.
  if (WaitForSingleObject(seen.atBreakpoint, 20000) != WAIT_OBJECT_0) std::abort();
  pause();
  ReceivedMessage done{};
  const bool ended = host.WaitFor(WM_SCRIPT_NOTIFY, 20000, &done);
  if (!ended) std::abort();
  runner.join();
  EXPECT_EQ(done.wParam, kNotifyRunDone);
  EXPECT_EQ(seen.pauses, (std::vector<std::string>{"0:2", "2:3", "end"}));
  EXPECT_EQ(seen.variables, (std::vector<std::string>{"Result#0", "s$a,b"}));
  breakpoints("", nullptr, 0);
}
