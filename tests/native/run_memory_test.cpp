// A run's memory against its text's size, counted by replacing the global allocation
// functions in this test program (it is a program of its own for that reason).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/Checker.h"
#include "engine/ScriptRun.h"
#include "tests/native/FakeDesktop.h"
#include "tests/native/SmallStack.h"

namespace {

std::atomic<size_t> liveBytes{0};
std::atomic<size_t> peakBytes{0};

// Each block carries its size in front of it, so that freeing knows what to take back.
constexpr size_t kHeader = alignof(std::max_align_t);

void* Allocate(size_t size) {
  void* block = std::malloc(size + kHeader);
  if (!block) throw std::bad_alloc();
  *static_cast<size_t*>(block) = size;
  const size_t live = liveBytes += size;
  size_t peak = peakBytes;
  while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
  }
  return static_cast<char*>(block) + kHeader;
}

void Release(void* pointer) {
  if (!pointer) return;
  void* block = static_cast<char*>(pointer) - kHeader;
  liveBytes -= *static_cast<size_t*>(block);
  std::free(block);
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
void operator delete(void* pointer, size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, size_t) noexcept { Release(pointer); }
// The library's temporary buffers (std::stable_sort) ask without exceptions.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { Release(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { Release(pointer); }

namespace {

// The most memory a run of the text held at once beyond what was live before it.
size_t PeakOfRun(const std::string& text) {
  FakeDesktop desktop;
  LibraryState state;
  const uintptr_t host = 1;
  const size_t before = liveBytes;
  peakBytes = before;
  RunOnSmallStack([&] { RunScriptText(state, desktop, text, &host); });
  return peakBytes - before;
}

// Blocks nested as deep as a run allows, each holding the rest of the script.
std::string NestedScript(size_t fillerStatements) {
  std::string text;
  for (int level = 0; level < 150; ++level) text += "{ IntSet(X, 1);\r\n";
  for (size_t i = 0; i < fillerStatements; ++i) text += "IntSet(Y, 2);\r\n";
  return text + "}";
}

}  // namespace

TEST(RunMemory, StaysWithinASmallMultipleOfANestedScript) {
  for (size_t statements : {10000u, 40000u}) {
    const std::string text = NestedScript(statements);
    const size_t peak = PeakOfRun(text);
    EXPECT_LT(peak, 4 * text.size()) << text.size() << " characters took " << peak << " bytes at most";
  }
}

// The checker reads the same text as a run, with a map back to the user's lines beside it.
TEST(CheckMemory, StaysWithinASmallMultipleOfANestedScript) {
  for (size_t statements : {10000u, 40000u}) {
    const std::string text = NestedScript(statements);
    FakeDesktop desktop;
    const size_t before = liveBytes;
    peakBytes = before;
    RunOnSmallStack([&] { CheckScriptText(desktop, text); });
    const size_t peak = peakBytes - before;
    EXPECT_LT(peak, 4 * text.size()) << text.size() << " characters took " << peak << " bytes at most";
  }
}

// An included file is read once per inclusion and kept only as the text it adds: fifty
// inclusions of a file that is one long comment cost about one file, not fifty.
TEST(CheckMemory, IncludedFilesAreNotKeptPerInclusion) {
  constexpr size_t kFileSize = 2u << 20;
  FakeDesktop desktop;
  desktop.AddFile(desktop.programFolder + "notes.inc",
                  "/*" + std::string(kFileSize, 'x') + "*/ IntSet(X, 1);");
  std::string text;
  for (int i = 0; i < 50; ++i) text += "#include notes.inc\r\n";
  const size_t before = liveBytes;
  peakBytes = before;
  const std::vector<ScriptFinding> findings = CheckScriptText(desktop, text);
  const size_t peak = peakBytes - before;
  EXPECT_TRUE(findings.empty());
  EXPECT_LT(peak, 4 * kFileSize) << peak << " bytes at most";
}
