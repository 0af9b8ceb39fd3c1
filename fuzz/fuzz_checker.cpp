// Whole scripts through the checker: no crash, no hang, no sanitizer report. The two ways of
// counting lines of a working text agree (with a file spliced in), every finding lies on a
// line of its file and reads as one line. Two include files that include each other, and one
// that includes itself, let the fuzzer reach the cycle reports.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Checker.h"
#include "script/WorkingText.h"
#include "tests/native/FakeDesktop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;  // long texts only slow the search down
  const std::string text(reinterpret_cast<const char*>(data), size);
  WorkingText lazy(LineCounting::Lazy), indexed(LineCounting::Indexed);
  lazy.Start(text);
  indexed.Start(text);
  const std::string part = "/* a\r\n */ x;\n// b\r\ny;";
  lazy.Splice(text.size() / 2, part, "part", text.size() / 3, 1 << 20);
  indexed.Splice(text.size() / 2, part, "part", text.size() / 3, 1 << 20);
  if (lazy.Text() != indexed.Text()) std::abort();
  for (size_t at = 0; at <= lazy.Text().size(); at += 5) {
    const SourceLine a = lazy.Locate(at), b = indexed.Locate(at);
    if (a.line != b.line || a.file != b.file || a.scriptLine != b.scriptLine) std::abort();
  }

  FakeDesktop desktop;
  desktop.AddFile(desktop.programFolder + "a.kvs", "#include b.kvs\nPreProcStr(\"a\");");
  desktop.AddFile(desktop.programFolder + "b.kvs", "{ #include a.kvs\n}");
  desktop.AddFile(desktop.programFolder + "c.kvs", "/* c */ #include c.kvs\nMsgBx;");
  const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n') +
                                           std::count(text.begin(), text.end(), '\r')) +
                       1;
  for (const ScriptFinding& finding : CheckScriptText(desktop, text)) {
    if (finding.line < 1) std::abort();
    // "#line" may renumber the script's lines; the included files here have none.
    if (!finding.file.empty() && finding.line > 3) std::abort();
    if (finding.file.empty() && text.find("#") == std::string::npos &&
        static_cast<size_t>(finding.line) > lines)
      std::abort();
    if (finding.message.find_first_of("\r\n") != std::string::npos) std::abort();
  }
  return 0;
}
