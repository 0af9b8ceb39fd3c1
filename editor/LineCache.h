// Points along long lines where a scan can resume (colouring states, screen columns), kept
// for a few lines and moved along with edits: a change keeps the points before its first
// changed character and shifts the lines below it. Short lines are cheap to scan and keep
// nothing.
#pragma once

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

// Lines shorter than this are scanned from their start; longer ones keep a point each
// kPointSpan characters.
constexpr int kPointSpan = 128;

template <typename Point>  // Point has an int `pos`, the character index it stands at
class LineCache {
 public:
  struct Entry {
    int tag = 0;  // what the points were worked out from (a line's start state, say)
    std::vector<Point> points;
  };

  static bool Wanted(int lineLength) { return lineLength >= 2 * kPointSpan; }

  // The entry of a line, made afresh (empty) when it is missing or was made under another tag.
  Entry& For(int line, int tag) {
    auto it = lines_.find(line);
    if (it == lines_.end()) {
      if (lines_.size() >= kMaxLines) lines_.clear();
      it = lines_.emplace(line, Entry{tag, {}}).first;
    } else if (it->second.tag != tag) {
      it->second = Entry{tag, {}};
    }
    return it->second;
  }

  // The last point of `points` at or before `pos`, or null.
  static const Point* Before(const std::vector<Point>& points, int pos) {
    auto it = std::upper_bound(points.begin(), points.end(), pos,
                               [](int value, const Point& point) { return value < point.pos; });
    return it == points.begin() ? nullptr : &*std::prev(it);
  }

  void LinesReplaced(int first, int oldCount, int newCount, int index) {
    std::map<int, Entry> moved;
    for (auto it = lines_.lower_bound(first); it != lines_.end();) {
      const int line = it->first;
      if (line == first) {
        auto& points = it->second.points;
        points.erase(std::lower_bound(points.begin(), points.end(), index,
                                      [](const Point& point, int value) { return point.pos < value; }),
                     points.end());
      } else if (line >= first + oldCount) {
        moved.emplace(line - oldCount + newCount, std::move(it->second));
      }
      it = line == first ? std::next(it) : lines_.erase(it);
    }
    lines_.merge(moved);
  }

  void Clear() { lines_.clear(); }

 private:
  static constexpr size_t kMaxLines = 256;  // more than a screen shows
  std::map<int, Entry> lines_;
};
