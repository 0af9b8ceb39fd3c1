#include "script/WorkingText.h"

#include <algorithm>

void WorkingText::Start(std::string_view script, const StopPoll& stop) {
  CommentMap map;
  text_ = StripComments(script, stop, &map);
  files_.clear();
  segments_.clear();
  AddFile({"", 0, 0, std::move(map.removed), {}, {}, {}, map.openCommentKept}, text_);
  segments_.push_back({0, 0, 0});
}

void WorkingText::AddFile(File file, std::string_view ownText) {
  if (counting_ == LineCounting::Indexed) {
    size_t sum = 0;
    for (const RemovedBreaks& r : file.removed) file.removedBefore.push_back(sum += r.breaks);
    for (size_t i = 0; i < ownText.size(); ++i)
      if (ownText[i] == '\r' || (ownText[i] == '\n' && (i == 0 || ownText[i - 1] != '\r')))
        file.breaks.push_back(i);
  }
  files_.push_back(std::move(file));
}

size_t WorkingText::SegmentAt(size_t offset) const {
  // The last segment that starts at or before the offset.
  auto it = std::upper_bound(segments_.begin(), segments_.end(), offset,
                             [](size_t value, const Segment& s) { return value < s.start; });
  return it == segments_.begin() ? 0 : static_cast<size_t>(it - segments_.begin()) - 1;
}

size_t WorkingText::SegmentEnd(size_t index) const {
  return index + 1 < segments_.size() ? segments_[index + 1].start : text_.size();
}

void WorkingText::Where(size_t offset, size_t& file, size_t& local) const {
  if (segments_.empty()) {
    file = local = 0;
    return;
  }
  const Segment& s = segments_[SegmentAt(offset)];
  file = s.file;
  local = s.local + (offset - std::min(offset, s.start));
}

size_t WorkingText::FileAt(size_t offset) const {
  size_t file = 0, local = 0;
  Where(offset, file, local);
  return file;
}

size_t WorkingText::Splice(size_t at, std::string_view fileText, const std::string& name, size_t directive,
                           size_t limit, const StopPoll& stop) {
  if (fileText.size() > limit) return 0;
  CommentMap map;
  std::string inserted = "\r\n";
  inserted += StripComments(fileText, stop, &map);
  if (inserted.size() > limit - std::min(limit, text_.size())) return 0;
  if (segments_.empty()) Start({});
  at = std::min(at, text_.size());

  size_t parent = 0, directiveLocal = 0;
  Where(directive, parent, directiveLocal);
  for (RemovedBreaks& r : map.removed) r.offset += 2;  // after the line break put in front
  const size_t openComment =
      map.openCommentKept == std::string::npos ? map.openCommentKept : map.openCommentKept + 2;
  AddFile({name, parent, directiveLocal, std::move(map.removed), {}, {}, {}, openComment}, inserted);

  // The segment holding `at` is cut in two; the spliced text goes between, the rest moves on.
  const size_t length = inserted.size();
  size_t index = SegmentAt(at);
  const Segment holder = segments_[index];
  std::vector<Segment> added{{at, files_.size() - 1, 0}};
  if (at > holder.start) added.push_back({at + length, holder.file, holder.local + (at - holder.start)});
  ++index;
  for (size_t i = index; i < segments_.size(); ++i) segments_[i].start += length;
  if (added.size() == 1) {
    // The spliced text comes before the holder, which starts right at `at`.
    --index;
    segments_[index].start += length;
  }
  segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(index), added.begin(), added.end());
  text_.insert(at, inserted);
  return length;
}

void WorkingText::Renumber(size_t directive, int32_t number) {
  size_t file = 0, local = 0;
  Where(directive, file, local);
  if (file >= files_.size()) return;
  // Directives of a file are carried out in its order, except where a loop comes back to
  // one: the list stays sorted, and a run of many of them appends in constant time.
  std::vector<Renumbering>& renumberings = files_[file].renumberings;
  if (renumberings.empty() || renumberings.back().directive < local) {
    renumberings.push_back({local, number});
    return;
  }
  const auto at = std::lower_bound(renumberings.begin(), renumberings.end(), local,
                                   [](const Renumbering& r, size_t value) { return r.directive < value; });
  if (at != renumberings.end() && at->directive == local)
    at->number = number;
  else
    renumberings.insert(at, {local, number});
}

void WorkingText::Blank(size_t begin, size_t end) {
  end = std::min(end, text_.size());
  for (size_t i = begin; i < end; ++i)
    if (text_[i] != '\r' && text_[i] != '\n') text_[i] = ' ';
}

int32_t WorkingText::RawLine(size_t fileIndex, size_t local, bool atRemoved) const {
  const File& file = files_[fileIndex];
  // The script's first line is line 1; an included text starts with a line break of its own.
  size_t breaks = fileIndex == 0 ? 1 : 0;
  const auto removedEnd =
      atRemoved ? std::upper_bound(file.removed.begin(), file.removed.end(), local,
                                   [](size_t value, const RemovedBreaks& r) { return value < r.offset; })
                : std::lower_bound(file.removed.begin(), file.removed.end(), local,
                                   [](const RemovedBreaks& r, size_t value) { return r.offset < value; });
  const size_t removedCount = static_cast<size_t>(removedEnd - file.removed.begin());
  if (counting_ == LineCounting::Indexed) {
    breaks += static_cast<size_t>(std::lower_bound(file.breaks.begin(), file.breaks.end(), local) -
                                  file.breaks.begin());
    if (removedCount > 0) breaks += file.removedBefore[removedCount - 1];
    return static_cast<int32_t>(breaks);
  }
  // Lazily: the breaks in every piece of the file in front of `local`.
  char previous = '\0';
  for (size_t i = 0; i < segments_.size(); ++i) {
    const Segment& s = segments_[i];
    if (s.file != fileIndex || s.local >= local) continue;
    const size_t end = SegmentEnd(i);
    const size_t length = std::min(end - std::min(end, s.start), local - s.local);
    const std::string_view piece = std::string_view(text_).substr(std::min(s.start, text_.size()), length);
    breaks += CountLineBreaks(piece, previous);
    if (!piece.empty()) previous = piece.back();
  }
  for (size_t i = 0; i < removedCount; ++i) breaks += file.removed[i].breaks;
  return static_cast<int32_t>(breaks);
}

int32_t WorkingText::Line(size_t fileIndex, size_t local, bool atRemoved) const {
  const File& file = files_[fileIndex];
  // The last "#line" carried out in front of the offset counts.
  const Renumbering* last = nullptr;
  for (const Renumbering& r : file.renumberings)
    if (r.directive < local && (!last || r.directive >= last->directive)) last = &r;
  const int32_t raw = RawLine(fileIndex, local, atRemoved);
  if (!last) return raw;
  return last->number + (raw - (RawLine(fileIndex, last->directive) + 1));
}

SourceLine WorkingText::Place(size_t file, size_t local, bool atRemoved) const {
  SourceLine place;
  if (files_.empty()) return place;
  place.fileIndex = file;
  place.line = Line(file, local, atRemoved);
  place.file = files_[file].name;
  place.scriptLine = place.line;
  if (file == 0) return place;
  // Up the chain of includes to the script itself.
  for (size_t steps = 0; file != 0 && steps <= files_.size(); ++steps) {
    local = files_[file].directive;
    file = files_[file].parent;
  }
  place.scriptLine = Line(0, local);
  return place;
}

SourceLine WorkingText::Locate(size_t offset) const {
  size_t file = 0, local = 0;
  Where(offset, file, local);
  return Place(file, local, true);
}

std::vector<WorkingText::OpenComment> WorkingText::OpenComments() const {
  // The comment was lost at the end of its file's own text: in the last piece of the file
  // that starts at or before it.
  std::vector<size_t> piece(files_.size(), segments_.size());
  for (size_t i = 0; i < segments_.size(); ++i) {
    const Segment& s = segments_[i];
    if (files_[s.file].openComment != std::string::npos && s.local <= files_[s.file].openComment)
      piece[s.file] = i;
  }
  std::vector<OpenComment> comments;
  for (size_t file = 0; file < files_.size(); ++file) {
    if (piece[file] == segments_.size()) continue;
    const Segment& s = segments_[piece[file]];
    const size_t at = files_[file].openComment;
    comments.push_back({s.start + (at - s.local), Place(file, at, false)});
  }
  return comments;
}
