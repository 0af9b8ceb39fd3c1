// Unsaved text kept safe: the recovery file's name and contents, and a copy of the text
// taken a slice at a time, so that saving it never holds up typing however long the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/TextBuffer.h"

// The copy goes in steps of this many characters, small beside what a keystroke costs; the
// window looks for a waiting key after each step, so a key waits for at most one of them.
constexpr size_t kRecoveryStepCharacters = 2 * 1024;

// Each running editor has its own file beside the program: "Kelvar.PID.recovery".
std::string RecoveryFileName(uint32_t processId);
// The process id in such a file name (without folder); false for any other name.
bool ParseRecoveryFileName(std::string_view fileName, uint32_t& processId);

// The file: a first line that marks it, the document's name on the second, then the text.
std::string EncodeRecovery(std::string_view documentName, std::string_view text);
// False when the data is not a recovery file (nothing is changed then).
bool DecodeRecovery(std::string_view data, std::string& documentName, std::string& text);

// Copies the buffer's text in slices. An edit of lines already copied takes the copy back
// to the first changed line; an edit further on needs nothing, as those lines are still to
// come. So when the copy reaches the last line it equals the whole text at that moment.
class RecoverySnapshot : private BufferWatcher {
 public:
  explicit RecoverySnapshot(TextBuffer& buffer);
  ~RecoverySnapshot() override;
  RecoverySnapshot(const RecoverySnapshot&) = delete;
  RecoverySnapshot& operator=(const RecoverySnapshot&) = delete;

  // Begins a new copy from the first line.
  void Start();
  void Cancel();
  bool Active() const { return active_; }
  // Copies about `budget` characters more; true when the copy is complete. The text is then Take()n, as
  // TextBuffer::Text() would give it.
  bool Step(size_t budget);
  std::string Take();

 private:
  void LinesReplaced(int first, int oldCount, int newCount, int index) override;
  void TextReset() override;

  TextBuffer& buffer_;
  bool active_ = false;
  int next_ = 0;                // the first line not yet copied in full
  size_t partial_ = 0;          // how much of it is copied
  std::vector<size_t> starts_;  // where each copied line begins in text_
  std::string text_;
};
