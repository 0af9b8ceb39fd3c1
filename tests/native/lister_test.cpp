// The internal command lister's rows: filtering, the three orders and the cell texts.
#include <gtest/gtest.h>

#include "editor/CommandLister.h"

namespace {

// Entries chosen so ties and case matter: two at 300, two at 69 whose names differ only in "_" and
// "[", an uppercase CM_ZZZ, a negative number and a name with a blank.
const InternalCommandList kTable = {
    {532, "cm_MatchSrc"},  {-2, "CD <directory>"}, {300, "cm_SrcComments"},
    {705, "cm_UserMenu5"}, {24340, "CM_ZZZ"},      {300, "cm_Same"},
    {69, "cm_a_"},         {69, "cm_A["},          {1, "cm_e1"},
    {2, "cm_e2"},          {3, "cm_e3"},
};

// Rows are sorted by the column first, and the filter is applied to the sorted rows.
std::vector<ListerRow> FilterCommands(const InternalCommandList& table, const std::string& filter,
                                      int column) {
  return ListerRows(table, column).Filter(filter);
}

std::vector<std::string> Names(const std::vector<ListerRow>& rows) {
  std::vector<std::string> names;
  for (const ListerRow& row : rows) names.push_back(row.entry->Name);
  return names;
}

}  // namespace

// The filter is a case-insensitive substring match on names only. An empty filter keeps every row,
// and an empty table gives no rows.
TEST(CommandLister, FilterIgnoresLetterCaseAndSearchesNamesOnly) {
  EXPECT_EQ(Names(FilterCommands(kTable, "SRC", kColumnOrder)),
            (std::vector<std::string>{"cm_MatchSrc", "cm_SrcComments"}));
  EXPECT_EQ(Names(FilterCommands(kTable, "zzz", kColumnOrder)), (std::vector<std::string>{"CM_ZZZ"}));
  EXPECT_TRUE(FilterCommands(kTable, "532", kColumnOrder).empty()) << "numbers are not searched";
  EXPECT_EQ(FilterCommands(kTable, "", kColumnOrder).size(), kTable.size());
  EXPECT_TRUE(FilterCommands({}, "", kColumnName).empty());
}

TEST(CommandLister, OrdersByEachColumn) {
  // Names: only a to z fold, so "_" (0x5F) sorts after the folded "A" (0x41) but "[" (0x5B)
  // before "_".
  EXPECT_EQ(Names(FilterCommands(kTable, "cm_a", kColumnName)), (std::vector<std::string>{"cm_A[", "cm_a_"}));
  // -2 is the smallest number, so it comes first by value.
  EXPECT_EQ(Names(FilterCommands(kTable, "", kColumnValue)).front(), "CD <directory>");
  std::vector<ListerRow> byValue = FilterCommands(kTable, "", kColumnValue);
  for (size_t i = 1; i < byValue.size(); ++i)
    EXPECT_LE(byValue[i - 1].entry->Number, byValue[i].entry->Number);
  std::vector<ListerRow> byOrder = FilterCommands(kTable, "", kColumnOrder);
  // The order column is each entry's position in the table, counted from 0.
  for (size_t i = 0; i < byOrder.size(); ++i) EXPECT_EQ(byOrder[i].order, static_cast<int>(i));
}

// SortBy keeps the earlier order among equal keys, and Filter can be called again after a re-sort.
TEST(CommandLister, ResortingKeepsTheFilterAndTheOrderOfEqualRows) {
  ListerRows rows(kTable, kColumnName);
  rows.SortBy(kColumnValue);
  // cm_SrcComments and cm_Same share 300: they keep the order the names gave them.
  EXPECT_EQ(Names(rows.Filter("s")),
            (std::vector<std::string>{"cm_Same", "cm_SrcComments", "cm_MatchSrc", "cm_UserMenu5"}));
  rows.SortBy(kColumnOrder);
  // Back in table order, the table's first entry leads again whatever sorts came before.
  EXPECT_EQ(Names(rows.Filter("")).front(), "cm_MatchSrc");
}

// Order cells are padded to four digits (10 gives "0010"), and the count text says "Items" even
// for 1.
TEST(CommandLister, CellAndCountTexts) {
  std::vector<ListerRow> rows = FilterCommands(kTable, "", kColumnOrder);
  EXPECT_EQ(ListerCellText(rows[1], kColumnName), "CD <directory>");
  EXPECT_EQ(ListerCellText(rows[1], kColumnValue), "-2");
  EXPECT_EQ(ListerCellText(rows[0], kColumnOrder), "0000");
  EXPECT_EQ(ListerCellText(rows[10], kColumnOrder), "0010");
  EXPECT_EQ(ListerCountText(0), "0 Items");
  EXPECT_EQ(ListerCountText(1), "1 Items");
}

// A name with a blank, or an empty name, is unusable. FirstUsableRow returns the index of the
// first usable row or -1: here rows 0 and 1 have blanks, giving 2. "tab" leaves only "OPENTABS
// tabfile", giving -1.
TEST(CommandLister, NamesWithBlanksAreNeitherPreselectedNorUsable) {
  EXPECT_FALSE(UsableInScripts("CD <directory>"));
  EXPECT_FALSE(UsableInScripts(""));
  EXPECT_TRUE(UsableInScripts("cm_SrcComments"));
  const InternalCommandList table = {{-2, "CD <directory>"}, {-3, "OPENTABS tabfile"}, {300, "cm_Src"}};
  const std::vector<ListerRow> rows = FilterCommands(table, "", kColumnOrder);
  EXPECT_EQ(FirstUsableRow(rows), 2);
  EXPECT_EQ(FirstUsableRow(FilterCommands(table, "tab", kColumnOrder)), -1);
  EXPECT_EQ(FirstUsableRow({}), -1);
}

// Script commands match the filter in their name or description, ignoring case, and keep the order
// given. "s" matches all three: the name MsgBox, "Asks" for Input and the name Sleep.
TEST(CommandLister, ScriptCommandsFilterByNameOrDescription) {
  const std::vector<ScriptCommandRow> rows = {
      {"MsgBox", "Shows a message box."}, {"Input", "Asks for a line of text."}, {"Sleep", "Waits."}};
  auto names = [&](const std::string& filter) {
    std::vector<std::string> shown;
    for (const ScriptCommandRow* row : FilterScriptCommands(rows, filter)) shown.push_back(row->name);
    return shown;
  };
  EXPECT_EQ(names(""), (std::vector<std::string>{"MsgBox", "Input", "Sleep"}));
  EXPECT_EQ(names("box"), (std::vector<std::string>{"MsgBox"}));
  EXPECT_EQ(names("TEXT"), (std::vector<std::string>{"Input"}));
  EXPECT_EQ(names("s"), (std::vector<std::string>{"MsgBox", "Input", "Sleep"}));
  EXPECT_TRUE(names("zzz").empty());
}
