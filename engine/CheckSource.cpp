#include "engine/CheckSource.h"

#include <algorithm>

#include "common/NkStrings.h"

namespace {

// Offsets where each line starts; a line break is CR, LF or CR LF.
std::vector<size_t> LineStarts(std::string_view text) {
  std::vector<size_t> starts{0};
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (text[i] == '\r' || text[i] == '\n') starts.push_back(i + 1);
  }
  return starts;
}

}  // namespace

CheckSource::CheckSource(std::string_view script) {
  files_.push_back({"", "", std::string(script), 0, LineStarts(script), {}});
  text_.reserve(script.size());
  Strip(0, 0, text_, segments_);
}

// The run's comment removal, keeping track of where each kept character came from: double
// quotes protect what they enclose, "/*" runs to the first "*/" from the "/" on, "//" to the
// line break, which stays.
void CheckSource::Strip(size_t file, size_t base, std::string& out, std::vector<Segment>& segments) {
  const std::string& text = files_[file].text;
  bool outsideQuotes = true;
  size_t pos = 0;
  size_t keptFrom = 0;
  auto keep = [&](size_t until) {
    if (until > keptFrom) {
      segments.push_back({base + out.size(), until - keptFrom, file, keptFrom});
      out.append(text, keptFrom, until - keptFrom);
    }
  };
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == '"') outsideQuotes = !outsideQuotes;
    if (outsideQuotes && c == '/' && pos + 1 < text.size() &&
        (text[pos + 1] == '*' || text[pos + 1] == '/')) {
      keep(pos);
      size_t end;
      if (text[pos + 1] == '*') {
        const size_t close = text.find("*/", pos);
        if (close == std::string::npos) openComments_.push_back({base + out.size(), file, pos});
        end = close == std::string::npos ? text.size() : close + 2;
      } else {
        end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
      }
      pos = keptFrom = end;
      continue;
    }
    ++pos;
  }
  keep(text.size());
}

size_t CheckSource::Splice(size_t at, const std::string& name, const std::string& fullName,
                           std::string_view fileText) {
  at = std::min(at, text_.size());
  const size_t parent = segments_.empty() ? 0 : segments_[SegmentAt(at == 0 ? 0 : at - 1)].file;
  files_.push_back({name, fullName, std::string(fileText), parent, LineStarts(fileText), {}});
  std::string inserted = "\r\n";
  std::vector<Segment> added;
  const size_t openBefore = openComments_.size();
  // Offsets of the new segments and comments are counted from `at`, the leading line break
  // included.
  Strip(files_.size() - 1, at, inserted, added);

  // The segment that holds `at` is cut in two; everything after moves on.
  size_t index = segments_.size();
  for (size_t i = 0; i < segments_.size(); ++i) {
    Segment& s = segments_[i];
    if (s.work + s.length <= at) continue;
    if (s.work < at) {
      const size_t head = at - s.work;
      Segment tail{at, s.length - head, s.file, s.original + head};
      s.length = head;
      segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
      index = i + 1;
    } else {
      index = i;
    }
    break;
  }
  for (size_t i = index; i < segments_.size(); ++i) segments_[i].work += inserted.size();
  segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(index), added.begin(), added.end());
  for (size_t i = 0; i < openBefore; ++i)
    if (openComments_[i].work >= at) openComments_[i].work += inserted.size();
  text_.insert(at, inserted);
  return inserted.size();
}

size_t CheckSource::SegmentAt(size_t offset) const {
  // The last segment that starts at or before the offset; characters no segment holds (the
  // line break before an included text) belong to the end of the one before them.
  auto it = std::upper_bound(segments_.begin(), segments_.end(), offset,
                             [](size_t value, const Segment& s) { return value < s.work; });
  return it == segments_.begin() ? 0 : static_cast<size_t>(it - segments_.begin()) - 1;
}

int32_t CheckSource::RawLine(const File& file, size_t original) const {
  auto it = std::upper_bound(file.lineStarts.begin(), file.lineStarts.end(), original);
  return static_cast<int32_t>(it - file.lineStarts.begin());
}

SourcePlace CheckSource::PlaceOf(size_t offset) const {
  if (segments_.empty()) return {};
  const Segment& s = segments_[SegmentAt(offset)];
  return PlaceInFile(s.file, s.original + std::min(offset - std::min(offset, s.work), s.length));
}

std::vector<CheckSource::OpenComment> CheckSource::OpenComments() const {
  std::vector<OpenComment> comments;
  for (const CommentStart& c : openComments_) comments.push_back({c.work, PlaceInFile(c.file, c.original)});
  return comments;
}

SourcePlace CheckSource::PlaceInFile(size_t fileIndex, size_t original) const {
  const File& file = files_[fileIndex];
  int32_t line = RawLine(file, original);
  for (auto it = file.renumberings.rbegin(); it != file.renumberings.rend(); ++it) {
    if (line >= it->fromLine) {
      line = it->number + (line - it->fromLine);
      break;
    }
  }
  return {fileIndex, line};
}

bool CheckSource::Includes(size_t offset, const std::string& fullName) const {
  if (segments_.empty()) return false;
  size_t file = segments_[SegmentAt(offset)].file;
  for (size_t steps = 0; steps <= files_.size(); ++steps) {
    if (file != 0 && EqualsNoCaseAscii(files_[file].fullName, fullName)) return true;
    if (file == 0) return false;
    file = files_[file].parent;
  }
  return false;
}

void CheckSource::RenumberAfter(size_t offset, int32_t number) {
  if (segments_.empty()) return;
  const Segment& s = segments_[SegmentAt(offset)];
  File& file = files_[s.file];
  const size_t original = s.original + std::min(offset - std::min(offset, s.work), s.length);
  const int32_t fromLine = RawLine(file, original) + 1;
  // Kept in order of the lines they start at, so the lookup takes the last one before a line.
  auto it = std::find_if(file.renumberings.begin(), file.renumberings.end(),
                         [&](const File::Renumbering& r) { return r.fromLine >= fromLine; });
  if (it != file.renumberings.end() && it->fromLine == fromLine)
    it->number = number;
  else
    file.renumberings.insert(it, {fromLine, number});
}
