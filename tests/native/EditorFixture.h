// Editor model states written as text, for the model's tests: "|" at the caret, "[" at the
// anchor of a selection, "\n" between lines and "~" for each column the caret stands past a
// line's end.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/EditorModel.h"

namespace editor_fixture {

// Sets the text and places caret and anchor where "|" and "[" stand.
inline void Load(EditorModel& model, std::string marked) {
  TextPos caret, anchor;
  bool hasAnchor = false;
  std::string text;
  int line = 0, index = 0;
  for (char c : marked) {
    if (c == '|') {
      caret = {line, index};
    } else if (c == '[') {
      anchor = {line, index};
      hasAnchor = true;
    } else if (c == '~') {
      ++index;  // a column past the end, not text
    } else {
      text += c;
      if (c == '\n')
        ++line, index = 0;
      else
        ++index;
    }
  }
  // A text ending in a line break has an empty last line here.
  if (!text.empty() && text.back() == '\n') text += '\n';
  model.SetText(text);
  model.SetSelection(hasAnchor ? anchor : caret, caret);
}

inline std::string Show(const EditorModel& model) {
  std::string out;
  const TextBuffer& buffer = model.Buffer();
  for (int line = 0; line < buffer.LineCount(); ++line) {
    if (line > 0) out += '\n';
    const std::string& s = buffer.Line(line);
    for (int i = 0; i <= static_cast<int>(s.size()); ++i) {
      if (model.HasSelection() && model.Anchor() == TextPos{line, i}) out += '[';
      if (model.Caret() == TextPos{line, i}) out += '|';
      if (i < static_cast<int>(s.size())) out += s[static_cast<size_t>(i)];
    }
    // Marks past the end, in order, with the columns between them.
    std::vector<std::pair<int, char>> beyond;
    if (model.Caret().line == line && model.Caret().index > static_cast<int>(s.size()))
      beyond.push_back({model.Caret().index, '|'});
    if (model.HasSelection() && model.Anchor().line == line &&
        model.Anchor().index > static_cast<int>(s.size()))
      beyond.push_back({model.Anchor().index, '['});
    std::sort(beyond.begin(), beyond.end());
    int at = static_cast<int>(s.size());
    for (const auto& [index, mark] : beyond) {
      out += std::string(static_cast<size_t>(index - at), '~');
      out += mark;
      at = index;
    }
  }
  return out;
}

struct EditCase {
  const char* name;
  const char* before;
  std::function<void(EditorModel&)> action;
  const char* after;
};

inline void RunCases(const std::vector<EditCase>& cases) {
  for (const auto& c : cases) {
    EditorModel model;
    Load(model, c.before);
    c.action(model);
    EXPECT_EQ(Show(model), c.after) << c.name;
  }
}

inline void Type(EditorModel& model, const std::string& keys) {
  for (char c : keys) {
    if (c == '\n')
      model.NewLine();
    else if (c == '\t')
      model.Tab();
    else if (c == '\b')
      model.Backspace();
    else
      model.TypeChar(c);
  }
}

}  // namespace editor_fixture
