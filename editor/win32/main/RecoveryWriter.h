// Writes and removes the recovery file on a thread of its own, so that the disk never holds
// up the window. Only the newest request counts: a removal overtakes a write still waiting.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class RecoveryWriter {
 public:
  explicit RecoveryWriter(std::string path);
  // Waits for the request in hand, then ends the thread.
  ~RecoveryWriter();
  RecoveryWriter(const RecoveryWriter&) = delete;
  RecoveryWriter& operator=(const RecoveryWriter&) = delete;

  const std::string& Path() const { return path_; }
  // The document's name and text, written atomically as a recovery file.
  void Write(std::string documentName, std::string text);
  // The file at the path is this editor's now (a restored one moved there).
  void Adopt();
  // Removes the file, but only one this writer wrote or adopted: a file of the same name
  // that it never touched is another editor's, whose process had the same id.
  void Remove();
  // Returns when every request made so far is done.
  void Flush();

 private:
  enum class Job { None, Write, Remove };
  void Run();

  const std::string path_;
  std::mutex mutex_;
  std::condition_variable changed_;
  Job job_ = Job::None;
  std::string name_, text_;
  bool busy_ = false;
  bool owned_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: starts after everything it uses
};
