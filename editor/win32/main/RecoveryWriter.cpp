/*
 * Write and Remove each leave a single pending job under the mutex, replacing any job not yet
 * taken. Run takes that job, does the disk work with the lock released, and marks itself busy
 * until the work ends. Flush waits until no job is pending and none is running. The destructor
 * sets the stop flag and joins.
 */
#include "editor/win32/main/RecoveryWriter.h"

#include <windows.h>

#include "editor/Recovery.h"
#include "common/win32/NkFiles.h"

RecoveryWriter::RecoveryWriter(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}

RecoveryWriter::~RecoveryWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Run stops only once no job is pending, so a request still waiting is carried out before the
    // join returns.
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void RecoveryWriter::Write(std::string documentName, std::string text) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = Job::Write;
    // Marks the file as this writer's, so a later Remove is allowed to delete it.
    owned_ = true;
    name_ = std::move(documentName);
    text_ = std::move(text);
  }
  changed_.notify_all();
}

void RecoveryWriter::Adopt() {
  std::lock_guard<std::mutex> lock(mutex_);
  owned_ = true;
}

void RecoveryWriter::Remove() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!owned_) return;
    owned_ = false;
    job_ = Job::Remove;
    name_.clear();
    text_.clear();
  }
  changed_.notify_all();
}

void RecoveryWriter::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  // busy_ is needed because Run clears job_ as soon as it takes a job, before the file is written.
  changed_.wait(lock, [this] { return job_ == Job::None && !busy_; });
}

void RecoveryWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || job_ != Job::None; });
    if (job_ == Job::None) return;  // stopping, with nothing left to do
    const Job job = job_;
    // Moving the strings out while still locked lets a new request fill name_ and text_ during the
    // disk work without being lost.
    const std::string name = std::move(name_), text = std::move(text_);
    job_ = Job::None;
    busy_ = true;
    lock.unlock();
    // A failed write keeps the previous copy, which is the best there is; the next change
    // tries again.
    if (job == Job::Write)
      SaveFileReplacing(path_, EncodeRecovery(name, text));
    else
      DeleteFileA(path_.c_str());
    lock.lock();
    busy_ = false;
    // Wakes any Flush that is waiting for this job to finish.
    changed_.notify_all();
  }
}
