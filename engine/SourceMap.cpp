#include "engine/SourceMap.h"

#include <algorithm>

size_t CountLineBreaks(std::string_view text, char before) {
  size_t breaks = 0;
  char previous = before;
  for (char c : text) {
    if (c == '\r' || (c == '\n' && previous != '\r')) ++breaks;
    previous = c;
  }
  return breaks;
}

void SourceMap::Start(RemovedBreakList removed) {
  files_.clear();
  segments_.clear();
  files_.push_back({"", 0, 0, std::move(removed), {}});
  segments_.push_back({0, 0, 0});
}

size_t SourceMap::SegmentAt(size_t offset) const {
  // The last segment that starts at or before the offset.
  auto it = std::upper_bound(segments_.begin(), segments_.end(), offset,
                             [](size_t value, const Segment& s) { return value < s.start; });
  return it == segments_.begin() ? 0 : static_cast<size_t>(it - segments_.begin()) - 1;
}

void SourceMap::Locate(size_t offset, size_t& file, size_t& local) const {
  const Segment& s = segments_[SegmentAt(offset)];
  file = s.file;
  local = s.local + (offset - std::min(offset, s.start));
}

void SourceMap::Splice(size_t at, size_t length, const std::string& name, const RemovedBreakList& removed,
                       size_t directive) {
  if (segments_.empty()) Start({});
  size_t parent = 0, directiveLocal = 0;
  Locate(directive, parent, directiveLocal);
  File file{name, parent, directiveLocal, removed, {}};
  for (RemovedBreaks& r : file.removed) r.offset += 2;  // after the line break put in front
  files_.push_back(std::move(file));

  // The segment holding `at` is cut in two; the spliced text goes between, the rest moves on.
  size_t index = SegmentAt(at);
  const Segment holder = segments_[index];
  std::vector<Segment> inserted{{at, files_.size() - 1, 0}};
  if (at > holder.start) inserted.push_back({at, holder.file, holder.local + (at - holder.start)});
  ++index;
  for (size_t i = index; i < segments_.size(); ++i) segments_[i].start += length;
  if (inserted.size() == 2) {
    inserted[1].start += length;
  } else {
    // The spliced text comes before the holder, which starts right at `at`.
    --index;
    segments_[index].start += length;
  }
  segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(index), inserted.begin(), inserted.end());
}

void SourceMap::Renumber(size_t lineEnd, int32_t number) {
  if (segments_.empty()) Start({});
  size_t file = 0, local = 0;
  Locate(lineEnd, file, local);
  files_[file].renumberings.push_back({local, number});
}

int32_t SourceMap::RawLine(std::string_view working, size_t file, size_t local) const {
  // The script's first line is line 1; an included text starts with a line break of its own.
  size_t breaks = file == 0 ? 1 : 0;
  char previous = '\0';
  for (size_t i = 0; i < segments_.size(); ++i) {
    const Segment& s = segments_[i];
    if (s.file != file || s.local >= local) continue;
    const size_t end = i + 1 < segments_.size() ? segments_[i + 1].start : working.size();
    const size_t length = std::min(end - std::min(end, s.start), local - s.local);
    const std::string_view piece = working.substr(std::min(s.start, working.size()), length);
    breaks += CountLineBreaks(piece, previous);
    if (!piece.empty()) previous = piece.back();
  }
  for (const RemovedBreaks& r : files_[file].removed)
    if (r.offset <= local) breaks += r.breaks;
  return static_cast<int32_t>(breaks);
}

int32_t SourceMap::Line(std::string_view working, size_t file, size_t local) const {
  const File& f = files_[file];
  // The last "#line" carried out before the offset counts.
  const Renumbering* last = nullptr;
  for (const Renumbering& r : f.renumberings)
    if (r.lineEnd < local && (!last || r.lineEnd >= last->lineEnd)) last = &r;
  const int32_t raw = RawLine(working, file, local);
  if (!last) return raw;
  return last->number + (raw - (RawLine(working, file, last->lineEnd) + 1));
}

SourceLine SourceMap::LineOf(std::string_view working, size_t offset) const {
  SourceLine place;
  if (segments_.empty()) return place;
  size_t file = 0, local = 0;
  Locate(offset, file, local);
  place.line = Line(working, file, local);
  place.file = files_[file].name;
  place.scriptLine = place.line;
  if (file == 0) return place;
  // Up the chain of includes to the script itself.
  for (size_t steps = 0; file != 0 && steps <= files_.size(); ++steps) {
    local = files_[file].directive;
    file = files_[file].parent;
  }
  place.scriptLine = Line(working, 0, local);
  return place;
}
