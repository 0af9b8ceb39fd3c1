// Find and Replace over the code editor's text: the next or previous occurrence of a text,
// with or without letter case and whole words, wrapping around the end; replacing the
// selected occurrence; Replace All as one undo step. A match never spans a line break (the
// search text is one line).
#pragma once

#include <string_view>

#include "editor/EditorModel.h"

struct SearchOptions {
  bool matchCase = false;
  bool wholeWord = false;  // the match has no word character on either side
  bool down = true;        // towards the end of the text
  bool wrap = true;        // continue from the other end when the text runs out
};

struct SearchMatch {
  bool found = false;
  bool wrapped = false;  // found only after going round the end of the text
  TextPos start, end;
};

// Down: the first match that starts at or after `from`. Up: the last match that ends at or
// before `from`. With wrap, the rest of the text follows.
SearchMatch FindText(const TextBuffer& buffer, std::string_view what, TextPos from,
                     const SearchOptions& options);

// Find Next / Find Previous: searches on from the selection (its end going down, its start
// going up) and selects the match. The caret stays where it was when nothing matches.
SearchMatch FindNextIn(EditorModel& model, std::string_view what, const SearchOptions& options);

// Whether the selection is exactly one occurrence of `what`.
bool SelectionMatches(const EditorModel& model, std::string_view what, const SearchOptions& options);

// Replace: replaces the selection when it is an occurrence, then finds the next one.
SearchMatch ReplaceNextIn(EditorModel& model, std::string_view what, std::string_view with,
                          const SearchOptions& options);

// Replaces every occurrence in the whole text as one undo step; answers how many it replaced.
int ReplaceAllIn(EditorModel& model, std::string_view what, std::string_view with,
                 const SearchOptions& options);

// The initial search text: the selection when it lies on one line, else the word at the caret.
std::string SearchTextAtCaret(const EditorModel& model);
