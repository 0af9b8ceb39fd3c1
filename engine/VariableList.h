// The variables of one run: an ordered list of name=value lines. Names compare without
// regard to case and the first line of a name is the one that counts; an index from the
// folded name to that first line keeps every lookup flat however many lines a preamble adds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Raises the script error of a text value longer than the limit.
void CheckTextLength(size_t length);

// One line of the list as a debugger shows it: the name, and the value without the quotes of
// a text. The views point into the line.
struct VariableView {
  std::string_view name;
  std::string_view value;
  bool text = false;
};
VariableView ViewOfLine(std::string_view line);

class VariableList {
 public:
  // The value of the first line of that name; nothing when there is none. The view lives
  // until the list changes.
  std::optional<std::string_view> Find(std::string_view name) const;
  // The value text, empty when the variable does not exist.
  std::string Get(std::string_view name) const;
  // Replaces the first line of that name in place (spelling the name as given here), or
  // appends name=value. A value longer than the text limit is a script error.
  void Set(std::string_view name, std::string_view value);
  // Appends a line as it stands, even when a line of that name exists already.
  void Append(std::string_view line);
  // Removes the first line of that name, in time linear in the list (the checker's trials
  // use it; a run never does).
  void Remove(std::string_view name);

  size_t Count() const { return lines_.size(); }
  const std::string& Line(size_t index) const { return lines_[index].text; }

 private:
  struct Entry {
    std::string text;   // name=value, exactly as stored
    size_t valueStart;  // one past the first "=", or npos when the line has none
  };
  static std::string Key(std::string_view name);
  void IndexLine(size_t index);

  std::vector<Entry> lines_;
  std::unordered_map<std::string, size_t> firstLine_;
  // No name is longer: a longer text (a whole value, say) is not folded to be looked up.
  size_t longestName_ = 0;
};
