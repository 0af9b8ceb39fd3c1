// The scan of a script text, one item at a time: where the next directive, block or statement
// lies and where the scan goes on after it. The interpreter runs what this finds; anything
// else that reads scripts (a checker, a debugger) uses the same functions so it sees exactly
// the items a run sees. Everything here answers offsets into the text it is given and never
// copies it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/NkStrings.h"

enum class ScanKind { End, Directive, Block, Statement };

struct ScanItem {
  ScanKind kind = ScanKind::End;
  size_t begin = 0;  // the item's first character: "#", "{" or the statement's first character
  // A directive's line break, a block's "}", a statement's ";"; the text's size when the item
  // runs to the end of the text.
  size_t end = 0;
  // Statements only: the command word is [begin, wordEnd), the parameter text
  // [paramBegin, paramEnd) (empty when there are no parentheses or nothing between them).
  size_t wordEnd = 0;
  size_t paramBegin = 0;
  size_t paramEnd = 0;

  // Blocks: the text between the braces.
  size_t InnerBegin() const { return begin + 1; }
  size_t InnerEnd() const { return end; }
  // Where the scan goes on (before blanks are passed over).
  size_t Next() const { return end + 1; }
};

// The first statement position of a text: its first non-blank character, or its size when
// it has none.
size_t FirstItemPosition(std::string_view text);

// Classifies the item that starts at `pos`. A position at or after the text's last character
// gives End: an item that starts at the very last character is never run.
ScanItem ScanItemAt(std::string_view text, size_t pos);

// The position where the next item starts after the scan went on to `next`: blanks there are
// passed over (to the text's size when only blanks follow).
size_t NextItemPosition(std::string_view text, size_t next);

// The items of a parameter text, split at commas as a run splits it: the text is trimmed of
// blanks, a double-quoted item keeps its commas, several commas in a row separate like one.
// Each span is [begin, end) in `paramText`, before the item is trimmed; `next` is where the
// item after it starts.
struct ItemSpan {
  size_t begin, end, next;
};
std::vector<ItemSpan> ParameterSpans(std::string_view paramText);

// A statement's parameter text cut into the parameter list: the spans above, each trimmed,
// except that a text naming an existing file or folder stays whole.
ItemList SplitParameters(std::string_view paramText, const PathProbe& isPath);

// The index of the parameter that holds the position `offset` of a parameter text (0 to its
// length), counted as SplitParameters counts them; among the commas after an item the next
// one comes.
int ParamIndexAt(std::string_view paramText, size_t offset);
