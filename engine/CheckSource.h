// The checker's working text: the script with its comments removed and its included files
// spliced in, exactly as a run builds its text, together with the way back from any offset
// of it to a file and a line of what the user wrote. A run works a line out only when it
// reports an error (engine/SourceMap); a check asks for the line of every finding, so this
// keeps each file's line starts and answers in logarithmic time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SourcePlace {
  size_t file = 0;  // 0: the script itself
  int32_t line = 1;
};

class CheckSource {
 public:
  // The script itself becomes file 0, named "".
  explicit CheckSource(std::string_view script);

  const std::string& Text() const { return text_; }

  // Splices an included file's text in at `at` as a run does (a line break, then the text
  // without its comments). Answers the number of characters inserted.
  size_t Splice(size_t at, const std::string& name, const std::string& fullName, std::string_view fileText);

  // The file and line of a working-text offset.
  SourcePlace PlaceOf(size_t offset) const;
  const std::string& FileName(size_t file) const { return files_[file].name; }
  // True when the file that holds `offset`, or one that included it, is `fullName`.
  bool Includes(size_t offset, const std::string& fullName) const;

  // "#line N": the line after the one that holds `offset` counts as N.
  void RenumberAfter(size_t offset, int32_t number);

  // Comments that never end ("/*" without "*/"): where the working text lost them, and
  // where the user wrote them.
  struct OpenComment {
    size_t work;
    SourcePlace place;
  };
  std::vector<OpenComment> OpenComments() const;

 private:
  struct File {
    std::string name;      // as the #include wrote it; "" for the script
    std::string fullName;  // as the run looks it up
    std::string text;      // as the user wrote it, comments and all
    size_t parent;         // the file that included it (the script: itself)
    std::vector<size_t> lineStarts;
    struct Renumbering {
      int32_t fromLine;  // the first line counted anew
      int32_t number;    // what that line counts as
    };
    std::vector<Renumbering> renumberings;
  };
  // A run of working text copied from one file.
  struct Segment {
    size_t work;
    size_t length;
    size_t file;
    size_t original;
  };

  // Removes comments from a file's text, appending what is kept to `out` and its segments
  // to `segments` (working offsets counted from `base`).
  void Strip(size_t file, size_t base, std::string& out, std::vector<Segment>& segments);
  size_t SegmentAt(size_t offset) const;
  int32_t RawLine(const File& file, size_t original) const;
  SourcePlace PlaceInFile(size_t file, size_t original) const;

  std::string text_;
  std::vector<File> files_;
  std::vector<Segment> segments_;
  struct CommentStart {
    size_t work, file, original;
  };
  std::vector<CommentStart> openComments_;
};
