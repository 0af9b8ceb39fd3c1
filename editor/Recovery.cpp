/*
 * Names, writes and reads recovery files, and builds the text they hold with RecoverySnapshot. The
 * snapshot watches the buffer: Start resets it, and each Step appends more lines to text_ while
 * recording where each line begins in starts_. LinesReplaced cuts the copy back when an edit
 * touches a line already copied. Take copies whatever is left in one go, hands the text over and
 * then frees the memory through Cancel.
 */
#include "editor/Recovery.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::string_view kMarker = "Kelvar recovery file 1";
constexpr std::string_view kPrefix = "Kelvar.";
constexpr std::string_view kSuffix = ".recovery";

// The line starting at `from` without its line break; `from` moves past the break.
bool TakeLine(std::string_view data, size_t& from, std::string_view& line) {
  // Only CR LF ends a line here: data whose marker or name has no CR LF after it is refused. The
  // text after the name may hold any breaks.
  const size_t end = data.find("\r\n", from);
  if (end == std::string_view::npos) return false;
  line = data.substr(from, end - from);
  from = end + 2;
  return true;
}

}  // namespace

std::string RecoveryFileName(uint32_t processId) {
  return std::string(kPrefix) + std::to_string(processId) + std::string(kSuffix);
}

bool ParseRecoveryFileName(std::string_view fileName, uint32_t& processId) {
  // A valid name has at least one character between the prefix and the suffix.
  if (fileName.size() <= kPrefix.size() + kSuffix.size() || fileName.substr(0, kPrefix.size()) != kPrefix ||
      fileName.substr(fileName.size() - kSuffix.size()) != kSuffix)
    return false;
  const std::string_view digits =
      fileName.substr(kPrefix.size(), fileName.size() - kPrefix.size() - kSuffix.size());
  // At most ten digits, so the 64-bit value cannot overflow before it is checked against
  // UINT32_MAX; "Kelvar.4294967296.recovery" is refused there.
  if (digits.size() > 10) return false;
  uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  if (value > UINT32_MAX) return false;
  processId = static_cast<uint32_t>(value);
  return true;
}

std::string EncodeRecovery(std::string_view documentName, std::string_view text) {
  std::string data;
  // The 4 is the two CR LF pairs.
  data.reserve(kMarker.size() + documentName.size() + text.size() + 4);
  data.append(kMarker).append("\r\n").append(documentName).append("\r\n").append(text);
  return data;
}

bool DecodeRecovery(std::string_view data, std::string& documentName, std::string& text) {
  size_t at = 0;
  std::string_view marker, name;
  // The name line must not be empty. `documentName` and `text` are set only after both lines pass
  // their checks.
  if (!TakeLine(data, at, marker) || marker != kMarker || !TakeLine(data, at, name) || name.empty())
    return false;
  documentName = name;
  text = data.substr(at);
  return true;
}

RecoverySnapshot::RecoverySnapshot(TextBuffer& buffer) : buffer_(buffer) { buffer_.AddWatcher(this); }

RecoverySnapshot::~RecoverySnapshot() { buffer_.RemoveWatcher(this); }

void RecoverySnapshot::Start() {
  active_ = true;
  next_ = 0;
  partial_ = 0;
  starts_.clear();
  text_.clear();
}

void RecoverySnapshot::Cancel() {
  Start();
  active_ = false;
  text_.shrink_to_fit();
  starts_.shrink_to_fit();
}

bool RecoverySnapshot::Step(size_t budget) {
  if (!active_) return false;
  const int lines = buffer_.LineCount();
  size_t copied = 0;
  // A long line is copied over several steps too.
  while (next_ < lines && copied < budget) {
    const std::string& line = buffer_.Line(next_);
    // A line's start is recorded only when its first character is taken. So starts_ has one entry
    // for each line begun, including a line copied only in part.
    if (partial_ == 0) starts_.push_back(text_.size());
    // With a budget of 2048 and a 5000-character line, one step takes 2048 characters, partial_
    // becomes 2048 and the loop stops. The line's CR LF is added only in the step that copies its
    // last character.
    const size_t take = std::min(line.size() - partial_, budget - copied);
    text_.append(line, partial_, take);
    partial_ += take;
    copied += take;
    if (partial_ < line.size()) break;
    text_.append("\r\n");
    copied += 2;
    partial_ = 0;
    ++next_;
  }
  return next_ >= lines;
}

std::string RecoverySnapshot::Take() {
  Step(SIZE_MAX);  // whatever an edit since the last step took back
  // An empty buffer gives an empty string, whatever the copy holds.
  std::string text = buffer_.IsEmpty() ? std::string() : std::move(text_);
  Cancel();
  return text;
}

void RecoverySnapshot::LinesReplaced(int first, int, int, int) {
  // An edit that starts past the copied part needs nothing. One at next_ matters only when part of
  // that line is already in text_.
  if (!active_ || first > next_ || (first == next_ && partial_ == 0)) return;
  // starts_[first] is where line `first` began, so that line and all after it are dropped and are
  // copied again by later steps.
  text_.resize(starts_[static_cast<size_t>(first)]);
  starts_.resize(static_cast<size_t>(first));
  next_ = first;
  partial_ = 0;
}

void RecoverySnapshot::TextReset() {
  if (active_) Start();
}
