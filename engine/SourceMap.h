// The way back from an offset of a run's working text (the script without its comments, with
// its included files spliced in) to the file and line the user wrote. The run keeps only what
// it needs for that (where each spliced text lies, the line breaks that comment removal took
// away, the "#line" directives carried out) and counts lines only when asked, that is when an
// error is reported: a run without an error pays nothing for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where comment removal took line breaks away: `breaks` line breaks were removed in front of
// `offset` of the text it produced.
struct RemovedBreaks {
  size_t offset;
  size_t breaks;
};
using RemovedBreakList = std::vector<RemovedBreaks>;

// A line break is CR, LF or CR LF. Counts those that begin in `text`, where `before` is the
// character in front of it (so an LF after a CR counts as part of the CR's break).
size_t CountLineBreaks(std::string_view text, char before = '\0');

struct SourceLine {
  int32_t line = 1;  // counted from 1 in `file`, after any "#line" directive
  std::string file;  // "" for the script itself, else the name as its "#include" wrote it
  // The line in the script itself: for included text, the line of the "#include" in the
  // script that brought it in (through other files or not).
  int32_t scriptLine = 1;
};

class SourceMap {
 public:
  // The script itself, after comment removal, is the whole working text.
  void Start(RemovedBreakList removed);
  // Text spliced in at `at`: a line break and an included file without its comments
  // (`removed` counted in the file's own text, without that first line break). `directive` is
  // the offset of the "#include" that brought it in.
  void Splice(size_t at, size_t length, const std::string& name, const RemovedBreakList& removed,
              size_t directive);
  // "#line N" whose line ends at `lineEnd`: the line after it counts as N.
  void Renumber(size_t lineEnd, int32_t number);

  // `working` is the run's working text as it is now.
  SourceLine LineOf(std::string_view working, size_t offset) const;

 private:
  struct Renumbering {
    size_t lineEnd;  // in the file's own text
    int32_t number;
  };
  struct File {
    std::string name;
    size_t parent;
    size_t directive;  // in the parent's own text
    RemovedBreakList removed;
    std::vector<Renumbering> renumberings;
  };
  // A piece of the working text taken from one file; it runs to the next segment's start.
  struct Segment {
    size_t start;
    size_t file;
    size_t local;  // where it starts in the file's own text
  };

  size_t SegmentAt(size_t offset) const;
  // Where a working offset lies: file and offset in that file's own text.
  void Locate(size_t offset, size_t& file, size_t& local) const;
  // Line of an offset of a file's own text before any renumbering.
  int32_t RawLine(std::string_view working, size_t file, size_t local) const;
  int32_t Line(std::string_view working, size_t file, size_t local) const;

  std::vector<File> files_;
  std::vector<Segment> segments_;
};
