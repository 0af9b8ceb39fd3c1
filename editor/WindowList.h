// The finder's list of top-level windows: rows ordered by class and title, each with its
// texts folded once, so that a filter keystroke only walks the list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TopWindowRow {
  uint32_t handle = 0;
  std::string className, title;
  std::string program;  // the program file of its process, with its folder
};

struct ScreenRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// What the finder knows of a top-level window when it decides whether to list it.
struct WindowLook {
  bool visible = false, minimised = false;
  ScreenRect rect;
};

// Only windows a user can see are listed: shown, with a size, and on the screen; a minimised
// one counts (its button is in the task bar).
bool UserCanSee(const WindowLook& look, const ScreenRect& screen);

enum WindowListColumn { kWindowColumnClass = 0, kWindowColumnTitle = 1, kWindowColumnProgram = 2 };

class WindowListRows {
 public:
  explicit WindowListRows(std::vector<TopWindowRow> windows = {});
  // The rows whose class, title or program holds the filter text, letter case ignored (all
  // for an empty filter).
  std::vector<const TopWindowRow*> Filter(const std::string& filter) const;
  size_t size() const { return rows_.size(); }

 private:
  struct Row {
    TopWindowRow window;
    std::string folded;  // class, title and program file name, upper-cased, one per line
  };
  std::vector<Row> rows_;
};

// The program column shows the file name without its folder.
std::string WindowListCellText(const TopWindowRow& row, int column);
