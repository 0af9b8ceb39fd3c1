// What the editor keeps of debugging: the variables pane's rows (the script's own first, the
// preamble's in a group, a filter, one row per name) and the breakpoints of the recent files
// in Kelvar.ini.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/BreakpointMemory.h"
#include "editor/VariableRows.h"
#include "tests/native/MemorySettings.h"

namespace {

// row.variable indexes the vector that was given to Build, so the same vector has to be passed
// here. A group row shows the count that GroupSize() reports.
std::vector<std::string> Names(const VariableRows& rows, const std::vector<DebugVariable>& variables) {
  std::vector<std::string> names;
  for (const VariableRow& row : rows.Rows())
    names.push_back(row.group ? "<group " + std::to_string(rows.GroupSize()) + ">"
                              : variables[row.variable].name);
  return names;
}

TEST(VariableRows, ScriptVariablesFirstThePreambleInAGroupOneRowPerName) {
  VariableRows rows;
  rows.SetPreambleNames({"cm_Copy", "cm_Exit"});
  // Only two preamble names are set, yet the group holds five, so WndHandle, MsgHandle and
  // CmdInterval also count as preamble. "result" and "CMDINTERVAL" add no rows, because names
  // differing only in case share one row.
  const std::vector<DebugVariable> variables = {
      {"Result", "0"},       {"cm_Copy", "3001"},   {"cm_Exit", "24340"}, {"WndHandle", "1234"},
      {"MsgHandle", "5678"}, {"CmdInterval", "0"},  {"Count", "3"},       {"result", "7"},
      {"Name", "cm_copy x"}, {"CMDINTERVAL", "99"},
  };
  // With the group closed, only its heading row appears. A filter that matches nothing leaves out
  // the heading too, and "COPY" keeps "Name" because of its value "cm_copy x".
  struct Case {
    const char* filter;
    bool open;
    std::vector<std::string> expected;
  } cases[] = {
      {"", false, {"Result", "Count", "Name", "<group 5>"}},
      {"",
       true,
       {"Result", "Count", "Name", "<group 5>", "cm_Copy", "cm_Exit", "WndHandle", "MsgHandle",
        "CmdInterval"}},
      // Names and values, any case.
      {"COPY", true, {"Name", "<group 1>", "cm_Copy"}},
      {"nothing like it", true, {}},
  };
  for (const Case& c : cases) {
    rows.Build(variables, c.filter, c.open);
    EXPECT_EQ(Names(rows, variables), c.expected) << c.filter << c.open;
  }
}

// Each line break, CRLF or LF alike, becomes one marker byte, and a tab becomes a space. A value
// longer than the limit is cut to it and given "...", while one exactly at the limit stays whole.
TEST(VariableRows, LongAndMultiLineValuesShowOnOneLine) {
  EXPECT_EQ(OneLineValue("a\r\nb\nc\td", 100),
            "a\xB6"
            "b\xB6"
            "c d");
  EXPECT_EQ(OneLineValue(std::string(500, 'x'), 10), std::string(10, 'x') + "...");
  EXPECT_EQ(OneLineValue("short", 5), "short");
  EXPECT_EQ(GroupHeading(3, false), "[+] Preamble (3 variables)");
}

TEST(BreakpointMemory, KeptForTheRecentFilesInTheirOrderAndReadBack) {
  BreakpointMemory memory;
  // The lines are saved sorted, without repeats and without 0, so {7, 3, 3, 0} is written as
  // "3,7".
  memory.Set("C:\\a.kvs", {7, 3, 3, 0});
  memory.Set("C:\\b.kvs", {1});
  memory.Set("C:\\gone.kvs", {2});
  memory.Set("C:\\b.kvs", {});  // forgotten
  MemorySettings store;
  store.values["Breakpoints/File3"] = "1|C:\\old.kvs";
  // Keys are numbered by position in the recent list, and paths are matched regardless of case. A
  // file without breakpoints gets no key, and a file missing from the list, such as gone.kvs, is
  // not saved.
  memory.Save(store, {"C:\\A.KVS", "C:\\b.kvs", "C:\\none.kvs"});
  EXPECT_EQ(store.values["Breakpoints/File1"], "3,7|C:\\a.kvs");
  EXPECT_EQ(store.values.count("Breakpoints/File2"), 0u);
  EXPECT_EQ(store.values.count("Breakpoints/File3"), 0u) << "a key the list no longer needs goes";

  // A value holding a line that is not a number is rejected as a whole.
  store.values["Breakpoints/File2"] = "x,2|C:\\bad.kvs";
  store.values["Breakpoints/File4"] = "4,2|C:\\c.kvs";
  store.values["Breakpoints/File5"] = "5";
  BreakpointMemory read;
  read.Load(store);
  // Lookup also ignores case, and the lines come back sorted.
  EXPECT_EQ(read.Lines("c:\\A.kvs"), (std::vector<int>{3, 7}));
  EXPECT_EQ(read.Lines("C:\\c.kvs"), (std::vector<int>{2, 4}));
  EXPECT_TRUE(read.Lines("C:\\bad.kvs").empty());
  EXPECT_TRUE(read.Lines("C:\\gone.kvs").empty());
}

}  // namespace
