// The working text of a script: the script without its comments, with its included files
// spliced in where their "#include" directives stand, and the way back from any offset of it
// to the file and line the user wrote (`Locate`). Runs and checks build it alike.
//
// Lines are counted from the map comment removal keeps, in one of two ways: lazily, which
// costs nothing until a line is asked for (a run asks only when it reports an error), or
// from an index of each file's line breaks, which answers in logarithmic time (a check asks
// for the line of every finding).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/Comments.h"
#include "script/StopPoll.h"

enum class LineCounting { Lazy, Indexed };

struct SourceLine {
  int32_t line = 1;  // counted from 1 in `file`, after any "#line" directive
  std::string file;  // "" for the script itself, else the name as its "#include" wrote it
  // The line in the script itself: for included text, the line of the "#include" in the
  // script that brought it in (through other files or not).
  int32_t scriptLine = 1;
  size_t fileIndex = 0;  // 0: the script itself
};

class WorkingText {
 public:
  explicit WorkingText(LineCounting counting = LineCounting::Lazy) : counting_(counting) {}

  // The script without its comments becomes the whole working text.
  void Start(std::string_view script, const StopPoll& stop = StopPoll());
  const std::string& Text() const { return text_; }

  // Splices an included file in at `at`: a line break, then the file's text without its
  // comments. `directive` is the offset of the "#include" that brought it in. Answers the
  // number of characters inserted, or 0 (and splices nothing) when the file, or the working
  // text with it, would be larger than `limit`.
  size_t Splice(size_t at, std::string_view fileText, const std::string& name, size_t directive, size_t limit,
                const StopPoll& stop = StopPoll());

  // Turns [begin, end) into blanks, keeping its line breaks: a directive that has been carried
  // out for good (an "#include" whose file is spliced in after it).
  void Blank(size_t begin, size_t end);

  // "#line N" at `directive`: the line after the one that holds its "#" counts as N. The same
  // directive carried out again (in a loop) keeps one entry.
  void Renumber(size_t directive, int32_t number);

  SourceLine Locate(size_t offset) const;
  // The file that holds `offset` (0: the script itself).
  size_t FileAt(size_t offset) const;

  // Comments that never end ("/*" without "*/"): where the working text lost them, and
  // where the user wrote them.
  struct OpenComment {
    size_t offset;
    SourceLine place;
  };
  std::vector<OpenComment> OpenComments() const;

 private:
  struct Renumbering {
    size_t directive;  // in the file's own text
    int32_t number;
  };
  // A file's own text is what it put into the working text: for an included file the line
  // break in front of it and its text without comments.
  struct File {
    std::string name;
    size_t parent;
    size_t directive;  // in the parent's own text
    RemovedBreakList removed;
    std::vector<size_t> removedBefore;  // indexed: breaks removed in front of removed[i], summed
    std::vector<size_t> breaks;         // indexed: where the line breaks of its own text begin
    std::vector<Renumbering> renumberings;
    size_t openComment;  // in its own text; npos when its comments all end
  };
  // A piece of the working text taken from one file; it runs to the next segment's start.
  struct Segment {
    size_t start;
    size_t file;
    size_t local;  // where it starts in the file's own text
  };

  void AddFile(File file, std::string_view ownText);
  size_t SegmentAt(size_t offset) const;
  void Where(size_t offset, size_t& file, size_t& local) const;
  size_t SegmentEnd(size_t index) const;
  // Line of an offset of a file's own text before any renumbering; with `atRemoved` the
  // breaks removed right at `local` count (text after a comment lies after its breaks).
  int32_t RawLine(size_t file, size_t local, bool atRemoved = true) const;
  int32_t Line(size_t file, size_t local, bool atRemoved = true) const;
  SourceLine Place(size_t file, size_t local, bool atRemoved) const;

  LineCounting counting_;
  std::string text_;
  std::vector<File> files_;
  std::vector<Segment> segments_;
};
