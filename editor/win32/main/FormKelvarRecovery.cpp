// Unsaved text survives a crash, a kill or a power cut: a little after the last change the
// text is copied in small steps on timer ticks (timer messages come after keys, and a tick
// stops as soon as a key or click waits, so typing never waits for more than one step) and
// written beside the program by RecoveryWriter's thread.
// A recovery file whose editor no longer runs is offered back at the next start. Windows
// ending the session asks about unsaved text like Close does.
#include <algorithm>
#include <vector>

#include "common/ScriptError.h"
#include "common/win32/NkFiles_win.h"
#include "common/win32/NkFuncLib_win.h"
#include "common/win32/ScopedWin.h"
#include "editor/EditorTexts.h"
#include "editor/win32/main/FormKelvar.h"

namespace {

constexpr UINT kRecoveryDelayMs = 2000;  // after the last change
constexpr UINT kSliceMs = 10;
constexpr size_t kSliceCharacters = 1024 * 1024;  // at most, per tick

// Copies steps of the text until it is complete, the tick's share is done, or the user
// wants the window; true when complete.
bool CopySlice(RecoverySnapshot& snapshot) {
  for (size_t done = 0; done < kSliceCharacters; done += kRecoveryStepCharacters) {
    if (snapshot.Step(kRecoveryStepCharacters)) return true;
    if (HIWORD(GetQueueStatus(QS_INPUT)) != 0) return false;
  }
  return false;
}
constexpr char kEditorCaption[] = "Kelvar Editor";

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

void TFormKelvar::StartRecovery() {
  const uint32_t processId = GetCurrentProcessId();
  recoveryOrphans_ = OrphanFiles(options_.programFolder);
  recoveryMutex_.reset(CreateMutexA(nullptr, FALSE, OwnerMutexName(processId).c_str()));
  recoveryWriter_ = std::make_unique<RecoveryWriter>(options_.programFolder + RecoveryFileName(processId));
  recoverySnapshot_ = std::make_unique<RecoverySnapshot>(Code_Syn->Model().Buffer());
}

bool TFormKelvar::OfferRecovery() {
  const std::vector<std::string> orphans = std::move(recoveryOrphans_);
  recoveryOrphans_.clear();
  for (const std::string& path : orphans) {
    std::string name, text, stored;
    if (ReadFileText(path, stored, TextReading::WholeFile) != 0) continue;
    if (!DecodeRecovery(stored, name, text)) continue;  // not ours to judge
    const std::string question = "Kelvar was ended without saving the changes to " + ExtractFileName(name) +
                                 ".\r\n\r\nRestore the unsaved text?";
    if (ShowPlainBox(question, kEditorCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) {
      DeleteFileA(path.c_str());
      continue;
    }
    // A new document's name has no folder, so Save still asks for one.
    DocumentName = name;
    Code_Syn->SetText(text);
    Code_Syn->Model().MarkUnsaved();
    Modified = true;
    UpdateTitle();
    // From now on the file is this editor's own, until the text is saved or discarded.
    if (path == recoveryWriter_->Path() ||
        MoveFileExA(path.c_str(), recoveryWriter_->Path().c_str(), MOVEFILE_REPLACE_EXISTING))
      recoveryWriter_->Adopt();
    return true;
  }
  return false;
}

void TFormKelvar::RecoveryTextChanged() {
  if (recoveryWriter_) SetTimer(window_, kRecoveryDueTimer, kRecoveryDelayMs, nullptr);
}

void TFormKelvar::OnRecoveryTimer(UINT_PTR id) {
  if (!recoveryWriter_) return;
  if (id == kRecoveryDueTimer) {
    KillTimer(window_, kRecoveryDueTimer);
    if (!Modified) return;
    recoverySnapshot_->Start();
    SetTimer(window_, kRecoverySliceTimer, kSliceMs, nullptr);
    return;
  }
  if (recoverySnapshot_->Active() && !CopySlice(*recoverySnapshot_)) return;
  KillTimer(window_, kRecoverySliceTimer);
  if (recoverySnapshot_->Active() && Modified)
    recoveryWriter_->Write(DocumentName, recoverySnapshot_->Take());
}

void TFormKelvar::DiscardRecovery() {
  if (!recoveryWriter_) return;
  KillTimer(window_, kRecoveryDueTimer);
  KillTimer(window_, kRecoverySliceTimer);
  recoverySnapshot_->Cancel();
  recoveryWriter_->Remove();
}

void TFormKelvar::StopRecovery() {
  DiscardRecovery();
  recoverySnapshot_.reset();
  recoveryWriter_.reset();  // waits for the removal
  recoveryMutex_.reset();
}

LRESULT TFormKelvar::OnQueryEndSession() {
  discardChosen_ = false;
  if (!Modified) return TRUE;
  // Shown by Windows beside the program while it holds the session up.
  ShutdownBlockReasonCreate(window_, L"The script has unsaved changes.");
  if (!ConfirmDiscard()) return FALSE;
  discardChosen_ = Modified;  // No: the user lets the text go
  ShutdownBlockReasonDestroy(window_);
  return TRUE;
}

void TFormKelvar::OnEndSession(bool ending) {
  ShutdownBlockReasonDestroy(window_);
  if (!ending) {
    discardChosen_ = false;
    return;
  }
  SaveSettings();
  if (!recoveryWriter_) return;
  // The process ends on return: what is to be kept is written now.
  if (Modified && !discardChosen_) {
    recoverySnapshot_->Cancel();
    recoveryWriter_->Write(DocumentName, Code_Syn->Text());
  } else {
    recoveryWriter_->Remove();
  }
  recoveryWriter_->Flush();
}
