#include "editor/win32/main/RecoveryKeeper.h"

#include <algorithm>
#include <vector>

#include "common/win32/NkFiles.h"
#include "common/win32/NkFuncLib.h"
#include "editor/EditorTexts.h"
#include "editor/win32/main/MainTimers.h"

namespace {

constexpr UINT kRecoveryDelayMs = 2000;  // after the last change
constexpr UINT kSliceMs = 10;
constexpr size_t kSliceCharacters = 1024 * 1024;  // at most, per tick
constexpr char kEditorCaption[] = "Kelvar Editor";

// Copies steps of the text until it is complete, the tick's share is done, or the user
// wants the window; true when complete.
bool CopySlice(RecoverySnapshot& snapshot) {
  for (size_t done = 0; done < kSliceCharacters; done += kRecoveryStepCharacters) {
    if (snapshot.Step(kRecoveryStepCharacters)) return true;
    if (HIWORD(GetQueueStatus(QS_INPUT)) != 0) return false;
  }
  return false;
}

// Each running editor holds a mutex named for its process; a recovery file whose mutex is
// gone belongs to an editor that ended without removing it.
std::string OwnerMutexName(uint32_t processId) {
  return "Local\\Kelvar.Recovery." + std::to_string(processId);
}

bool OwnerRuns(uint32_t processId) {
  return ScopedHandle(OpenMutexA(SYNCHRONIZE, FALSE, OwnerMutexName(processId).c_str())).valid();
}

struct OrphanFile {
  std::string path;
  FILETIME written;
};

// Recovery files left by editors that no longer run, newest first. Whether an editor runs is
// told by its mutex alone: process ids are reused (Wine gives the first program after a
// restart the same one every time), so a file bearing this editor's own id is an earlier
// editor's, looked for before this one holds its mutex.
std::vector<std::string> OrphanFiles(const std::string& folder) {
  std::vector<OrphanFile> files;
  WIN32_FIND_DATAA found;
  HANDLE handle = FindFirstFileA((folder + "Kelvar.*.recovery").c_str(), &found);
  const ScopedFind search(handle);
  if (!search.valid()) return {};
  do {
    uint32_t processId = 0;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        !ParseRecoveryFileName(found.cFileName, processId) || OwnerRuns(processId))
      continue;
    files.push_back({folder + found.cFileName, found.ftLastWriteTime});
  } while (FindNextFileA(handle, &found));
  std::sort(files.begin(), files.end(), [](const OrphanFile& a, const OrphanFile& b) {
    return CompareFileTime(&a.written, &b.written) > 0;
  });
  std::vector<std::string> paths;
  for (const OrphanFile& file : files) paths.push_back(file.path);
  return paths;
}

}  // namespace

void RecoveryKeeper::Start(HWND window, const std::string& programFolder, TextBuffer& buffer) {
  window_ = window;
  const uint32_t processId = GetCurrentProcessId();
  orphans_ = OrphanFiles(programFolder);
  ownerMutex_.reset(CreateMutexA(nullptr, FALSE, OwnerMutexName(processId).c_str()));
  writer_ = std::make_unique<RecoveryWriter>(programFolder + RecoveryFileName(processId));
  snapshot_ = std::make_unique<RecoverySnapshot>(buffer);
}

bool RecoveryKeeper::Offer(std::string& documentName, std::string& text) {
  if (!writer_) return false;
  const std::vector<std::string> orphans = std::move(orphans_);
  orphans_.clear();
  for (const std::string& path : orphans) {
    std::string name, stored;
    if (ReadFileText(path, stored, TextReading::WholeFile) != 0) continue;
    if (!DecodeRecovery(stored, name, text)) continue;  // not ours to judge
    const std::string question = "Kelvar was ended without saving the changes to " + ExtractFileName(name) +
                                 ".\r\n\r\nRestore the unsaved text?";
    if (ShowMessageBox(question, kEditorCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) {
      DeleteFileA(path.c_str());
      continue;
    }
    // A new document's name has no folder, so Save still asks for one.
    documentName = name;
    // From now on the file is this editor's own, until the text is saved or discarded.
    if (path == writer_->Path() ||
        MoveFileExA(path.c_str(), writer_->Path().c_str(), MOVEFILE_REPLACE_EXISTING))
      writer_->Adopt();
    return true;
  }
  return false;
}

void RecoveryKeeper::TextChanged() {
  if (writer_) SetTimer(window_, kRecoveryDueTimer, kRecoveryDelayMs, nullptr);
}

void RecoveryKeeper::OnTimer(UINT_PTR id, bool modified, const std::string& documentName) {
  if (!writer_ || (id != kRecoveryDueTimer && id != kRecoverySliceTimer)) return;
  if (id == kRecoveryDueTimer) {
    KillTimer(window_, kRecoveryDueTimer);
    if (!modified) return;
    snapshot_->Start();
    SetTimer(window_, kRecoverySliceTimer, kSliceMs, nullptr);
    return;
  }
  if (snapshot_->Active() && !CopySlice(*snapshot_)) return;
  KillTimer(window_, kRecoverySliceTimer);
  if (snapshot_->Active() && modified) writer_->Write(documentName, snapshot_->Take());
}

void RecoveryKeeper::Discard() {
  if (!writer_) return;
  KillTimer(window_, kRecoveryDueTimer);
  KillTimer(window_, kRecoverySliceTimer);
  snapshot_->Cancel();
  writer_->Remove();
}

void RecoveryKeeper::KeepNow(bool keep, const std::string& documentName, const std::string& text) {
  if (!writer_) return;
  if (keep) {
    snapshot_->Cancel();
    writer_->Write(documentName, text);
  } else {
    writer_->Remove();
  }
  writer_->Flush();
}

void RecoveryKeeper::Stop() {
  Discard();
  snapshot_.reset();
  writer_.reset();  // waits for the removal
  ownerMutex_.reset();
}
