// Runs and checks compared on random scripts made from the language's grammar: statements
// valid and not, blocks, conditions, statements over several lines, comments, defines,
// includes of present, missing, nested and circular files, "#line" and values that runs
// range-check, loops of each kind with "ExitLoop" and "ContinueLoop", and expressions that
// name variables. Each script is run against the recording desktop and checked; it fails when
// a run shows an error on a line where the check has no error, or the check has an error on
// a line the run passed without one. The one run error left out is a text grown too long,
// which depends on data, not on the script's words.
//
//   differential_test [--seed N] [--count N]    (defaults: seed 1, 300 scripts)
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/Checker.h"
#include "engine/Interpreter.h"
#include "engine/LibraryState.h"
#include "engine/VariableList.h"
#include "tests/native/FakeDesktop.h"

namespace {

class Generator {
 public:
  explicit Generator(uint32_t seed) : random_(seed) {}

  // The script; the files it may include are IncludeFiles().
  std::string Script() {
    std::string text;
    const int items = Pick(3, 14);
    for (int i = 0; i < items; ++i) text += Item(0);
    return text;
  }

  std::map<std::string, std::string> IncludeFiles() {
    std::map<std::string, std::string> files;
    files["part.inc"] = Statements(Pick(1, 4));
    files["outer.inc"] = Statements(Pick(0, 2)) + "#include part.inc\r\n" + Statements(Pick(0, 2));
    files["loop_a.inc"] = Statements(Pick(0, 1)) + "#include loop_b.inc\r\n";
    files["loop_b.inc"] = "#include loop_a.inc\r\n" + Statements(Pick(0, 1));
    return files;
  }

 private:
  int Pick(int lowest, int highest) { return std::uniform_int_distribution<int>(lowest, highest)(random_); }
  bool Chance(int percent) { return Pick(1, 100) <= percent; }
  template <size_t N>
  const char* OneOf(const char* const (&choices)[N]) {
    return choices[static_cast<size_t>(Pick(0, static_cast<int>(N) - 1))];
  }

  std::string Statements(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += Statement() + "\r\n";
    return text;
  }

  std::string Integer() {
    static const char* const values[] = {
        "0",           "1",  "7",         "-3",          "255",    "256",        "2*3",     "10/0",
        "$FF",         "x",  "65536",     "3000000000",  "Count",  "Limit",      "Name",    "(2",
        "1+1",         "-1", "440",       "100000",      "20",     "Undefined",  "Count+1", "Limit*2",
        "Count-Limit", "P",  "LoopIndex", "Undefined+1", "Name+1", "2*LoopIndex"};
    return OneOf(values);
  }
  std::string Count() {
    static const char* const values[] = {"0",     "1",     "2",       "3", "-1",
                                         "Count", "Limit", "Count+1", "x", "LoopIndex"};
    return OneOf(values);
  }
  std::string Text() {
    static const char* const values[] = {"\"a\"", "\"b, c\"", "Name", "Count", "\"\"", "plain", "\"x;y\""};
    return OneOf(values);
  }

  std::string Statement() {
    switch (Pick(0, 26)) {
      case 0:
        return "IntSet(Count, " + Integer() + ");";
      case 1:
        return "StrCopy(Name, " + Text() + ");";
      case 2:
        return "IntShow(" + Integer() + ");";
      case 3:
        return "MsgBox(" + Text() + ", " + Text() + ", " + Integer() + ");";
      case 4:
        return "Sleep(" + Integer() + ");";
      case 5:
        return "PcSpk(freq, " + Integer() + ", " + Integer() + ", 0);";
      case 6:
        return "SendVKey(" + Integer() + ", " + OneOf({"0", "1", "2", "5"}) + ");";
      case 7:
        return "SetKeyState(" + Integer() + ", " + Integer() + ");";
      case 8:
        if (Pick(0, 2) == 1)
          return "WndPos(" + Text() + ", " + Integer() + ", " + Integer() + ", " + Integer() + ", " +
                 Integer() + ");";
        if (Pick(0, 1) == 1) return "WndWait(" + Text() + ", " + Integer() + ");";
        return std::string("WndClass(") + OneOf({"exist", "show", "blink", "caption", "close"}) + ", " +
               Text() + ", " + Text() + ");";
      case 9:
        return std::string("Mouse(") + OneOf({"pos", "up", "jump"}) + ", " + Integer() + ", " + Integer() +
               ");";
      case 10:
        return std::string(OneOf({"MsgBx(1);", "IntSet(Count);", "StrLen();", "Debug(1);", "}", "Foo;"}));
      case 11:
        return "IntSet(CmdInterval, " + std::string(OneOf({"0", "0", "-1", "\"slow\"", "5"})) + ");";
      case 12:
        return "StrCat(Name, " + Text() + ");";
      case 13:
        return "IntToStr(Name, " + Integer() + ");";
      case 14:
        return "IntSet(Count,\r\n  " + Integer() + ");";  // over two lines
      case 15:
        return "IntShow(/* a comment\r\n over a line */ " + Integer() + ");";
      case 16:
        return "StrLen(" + Text() + ");";
      case 17:
        return "if(" + Integer() + ");";
      case 18:
        return "ifn(" + Integer() + ");";
      case 19:
        return "DrawText(1, 2, \"Arial\", " + Integer() + ", " + Integer() + ", " + Text() + ");";
      case 20:
        return "PostMsg(\"Shell_TrayWnd\", " + Integer() + ", 0, 0);";
      case 21:
        return "Rnd(" + Integer() + ");";
      case 22:
        return "HostCmd(" + std::string(OneOf({"0", "5"})) + ");";
      case 23:
        return Chance(20) ? "Break();" : "TickCount();";
      case 24:
        return "Compare(" + Integer() + ", " + Integer() + ");";
      case 25:
        return Chance(30) ? (Chance(50) ? "ExitLoop;" : "ContinueLoop;") : "StrLen(\"ab\");";
      default:
        return "GetKeyState(" + Integer() + ");";
    }
  }

  // A loop statement and its item: a statement, or a block that starts with one, so that
  // every round shows what it does.
  std::string Loop(int depth) {
    std::string head;
    switch (Pick(0, 2)) {
      case 0:
        head = "Loop(" + Count() + ");";
        break;
      case 1:
        head = "While(" + Integer() + (Chance(30) ? ", or, " + Integer() : "") + ");";
        break;
      default:
        head = "WhileN(" + Integer() + ");";
        break;
    }
    // The item on a line of its own: a check error in a round that never runs would share
    // the loop statement's line, which a run passes.
    if (depth > 1 || Chance(40)) return head + "\r\n" + Statement() + "\r\n";
    // Not "}": an empty block would loop for ever with nothing to show for it.
    std::string first = Statement();
    while (first == "}") first = Statement();
    std::string block = head + " {\r\n  " + first + "\r\n";
    const int items = Pick(0, 3);
    for (int i = 0; i < items; ++i) block += "  " + Item(depth + 1);
    return block + "}\r\n";
  }

  std::string Item(int depth) {
    switch (Pick(0, 14)) {
      case 13:
      case 14:
        return Loop(depth);
      case 0:
        return std::string("#define ") + OneOf({"Limit", "Count", "CmdInterval", "Name"}) + " " +
               OneOf({"10", "-1", "\"text\"", "$10", "20;"}) + "\r\n";
      case 1:
        return std::string("#include ") +
               OneOf({"part.inc", "outer.inc", "missing.inc", "loop_a.inc", "part.inc"}) + "\r\n";
      case 2:
        // In a block only when the block runs, which a condition may decide: at the top only.
        if (depth > 0) return Statement() + "\r\n";
        // Numbers far apart, so that no two lines of the script count alike.
        return "#line " + std::to_string(1000 * ++renumberings_ + Pick(0, 9)) +
               (Chance(30) ? " /* a comment\r\n that ends here */" : "") + "\r\n";
      case 3: {
        if (depth > 1) return Statement() + "\r\n";
        std::string block = "{\r\n";
        const int items = Pick(0, 4);
        for (int i = 0; i < items; ++i) block += "  " + Item(depth + 1);
        return block + (Chance(90) ? "}\r\n" : "");
      }
      case 4:
        return Chance(50) ? "// a comment; with a \"quote\r\n" : "/* a comment\r\n   on two lines */ ";
      default:
        return Statement() + "\r\n";
    }
  }

  std::mt19937 random_;
  int renumberings_ = 0;
};

// A line of a file; a file included twice has its lines twice, told apart by the script's
// line that brought it in. A run's box names no script line: it has 0 and matches any.
struct Place {
  std::string file;
  int32_t line;
  int32_t scriptLine = 0;
  bool operator<(const Place& other) const {
    if (file != other.file) return file < other.file;
    if (line != other.line) return line < other.line;
    return scriptLine < other.scriptLine;
  }
};

bool HasLine(const std::set<Place>& places, const Place& place) {
  if (place.scriptLine != 0) return places.count(place) != 0;
  const auto first = places.lower_bound({place.file, place.line, INT32_MIN});
  return first != places.end() && first->file == place.file && first->line == place.line;
}

std::string Describe(const Place& place) {
  return (place.file.empty() ? "script" : place.file) + " line " + std::to_string(place.line);
}

// Answers the disagreements of one script, each as a line of text.
std::vector<std::string> Compare(const std::string& script, const std::map<std::string, std::string>& files) {
  FakeDesktop desktop;
  desktop.programFolder = "C:\\Diff\\";
  for (const auto& [name, text] : files) desktop.AddFile(desktop.programFolder + name, text);

  std::set<Place> passed, runErrors;
  // Loops may run for ever: the run stops after this much, as a user would stop it.
  constexpr int kStatementsRun = 3000, kBoxesShown = 200;
  int statementsRun = 0, boxesShown = 0;
  std::map<Place, std::string> runMessages;  // the first line of each error box
  std::vector<std::string> runBoxes;
  {
    LibraryState state;
    VariableList vars;
    const uintptr_t host = 0x1234;
    Interpreter interpreter(state, desktop, vars, &host);
    interpreter.SetStatementWatcher([&](const SourceLine& place) {
      passed.insert({place.file, place.line, place.scriptLine});
      if (++statementsRun == kStatementsRun) state.StopRequested = true;
    });
    desktop.onBox = [&](const FakeBox&) {
      if (++boxesShown == kBoxesShown) state.StopRequested = true;
    };
    interpreter.ExecuteText(script);
  }
  static const std::regex where("\r\n\r\nLine ([0-9]+)(?: of (.+))?$");
  for (const FakeBox& box : desktop.boxes) {
    if (box.caption != "Script Error!" && box.caption != "Invalid Command!") continue;
    // How long a text grows is data only a run knows (a file including itself may double
    // one each time round): the check does not foresee that limit.
    if (box.text.rfind("The text is too long", 0) == 0) continue;
    std::smatch match;
    if (!std::regex_search(box.text, match, where)) continue;
    const Place place{match[2], std::stoi(match[1]), 0};
    runErrors.insert(place);
    runMessages[place] = box.text.substr(0, box.text.find("\r\n"));
    runBoxes.push_back(box.text);
  }

  FakeDesktop checkDesktop;
  checkDesktop.programFolder = desktop.programFolder;
  for (const auto& [name, text] : files) checkDesktop.AddFile(checkDesktop.programFolder + name, text);
  std::set<Place> checkErrors;
  std::multimap<Place, std::string> checkWarnings;  // by file and line, script line 0
  std::string checkText;
  for (const ScriptFinding& finding : CheckScriptText(checkDesktop, script)) {
    checkText += "  " + FormatFinding(finding, "") + "\n";
    if (finding.severity != CheckSeverity::Error) {
      checkWarnings.insert({{finding.file, finding.line, 0}, finding.message});
      continue;
    }
    checkErrors.insert({finding.file, finding.line, finding.scriptLine});
  }

  std::vector<std::string> disagreements;
  // Where only a run knows whether a statement ran, the check warns that the error may come.
  const auto warned = [&](const Place& place) {
    const auto [first, last] = checkWarnings.equal_range(place);
    for (auto it = first; it != last; ++it)
      // A hint on a misspelt name comes before the reason of the warning.
      if (it->second.rfind(runMessages[place] + " (", 0) == 0 ||
          it->second.rfind(runMessages[place] + " did you mean ", 0) == 0)
        return true;
    return false;
  };
  for (const Place& place : runErrors)
    if (!HasLine(checkErrors, place) && !warned(place))
      disagreements.push_back("the run stops at " + Describe(place) + ", the check does not");
  for (const Place& place : checkErrors)
    if (passed.count(place) && !HasLine(runErrors, {place.file, place.line, 0}))
      disagreements.push_back("the check has an error at " + Describe(place) + ", which the run passed");
  if (!disagreements.empty()) {
    std::string boxes = "the run's boxes:\n";
    for (const std::string& box : runBoxes) boxes += "  " + box + "\n";
    disagreements.push_back(boxes + "the check's findings:\n" + checkText);
  }
  return disagreements;
}

}  // namespace

int main(int argc, char** argv) {
  uint32_t seed = 1;
  int count = 300;
  bool show = false;  // --show 1: each script before it is run, to find one that takes long
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--show") show = std::atoi(argv[i + 1]) != 0;
    if (option == "--seed") seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
    if (option == "--count") count = std::atoi(argv[i + 1]);
  }
  int failed = 0;
  for (int n = 0; n < count; ++n) {
    Generator generator(seed + static_cast<uint32_t>(n) * 7919u);
    const std::string script = generator.Script();
    const std::map<std::string, std::string> files = generator.IncludeFiles();
    if (show) std::printf("--- script %d:\n%s\n", n, script.c_str()), std::fflush(stdout);
    // As the editor hands a script over: after the host's preamble, which ends with "#line 1".
    const std::vector<std::string> disagreements = Compare("#line 1\r\n" + script, files);
    if (disagreements.empty()) continue;
    ++failed;
    std::printf("=== script %d (seed %u):\n%s\n", n, seed + static_cast<uint32_t>(n) * 7919u, script.c_str());
    for (const auto& [name, text] : files) std::printf("--- %s:\n%s\n", name.c_str(), text.c_str());
    for (const std::string& line : disagreements) std::printf("*** %s\n", line.c_str());
  }
  std::printf("%d of %d scripts: run and check %s (seed %u)\n", count - failed, count,
              failed == 0 ? "agree" : "agree; the others disagree", seed);
  return failed == 0 ? 0 : 1;
}
