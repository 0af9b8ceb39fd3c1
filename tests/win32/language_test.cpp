// Language features that need the real library and file system: "#include" from the folder
// of the program that loaded the library, and the random generator living across runs.
#include <cstdlib>
#include <fstream>

#include "common/win32/NkFuncLib.h"
#include "tests/win32/LibraryFixture.h"

namespace {

class LanguageTest : public LibraryFixture {
 protected:
  // Writes a file into the program's folder, where "#include" looks.
  void WriteBeside(const std::string& name, const std::string& text) {
    const std::string path = ProgramFolder() + name;
    std::ofstream(path, std::ios::binary) << text;
    written.push_back(path);
  }
  void TearDown() override {
    for (const std::string& path : written) DeleteFileA(path.c_str());
    LibraryFixture::TearDown();
  }
  std::vector<std::string> written;
};

int32_t DecimalOfIntShow(const SeenBox& box) {
  const size_t at = box.text.find("Dec: #");
  return at == std::string::npos ? 0
                                 : static_cast<int32_t>(std::strtol(box.text.c_str() + at + 6, nullptr, 10));
}

}  // namespace

TEST_F(LanguageTest, IncludeFoundMissingAndCycle) {
  WriteBeside("kv_found.kvs", "PreProcStr(\"included\"); // a comment\r\n");
  WriteBeside("kv_cycle_a.kvs", "#include kv_cycle_b.kvs\r\n");
  WriteBeside("kv_cycle_b.kvs", "#include \"kv_cycle_a.kvs\"\r\n");
  BoxWatcher watcher;
  ASSERT_TRUE(
      Run("#include \"kv_found.kvs\"\r\n{ #include kv_missing.kvs\r\n}\r\n#include kv_cycle_a.kvs\r\n"
          "PreProcStr(\"never\");",
          60000));
  std::vector<SeenBox> boxes = watcher.Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "included");
  EXPECT_EQ(boxes[1].caption, "Script Error!");
  EXPECT_EQ(boxes[1].text, "Could not include file, it was not found:\r\n\"" + ProgramFolder() +
                               "kv_missing.kvs\"\r\n\r\nLine 2");
  EXPECT_EQ(boxes[2].caption, "Script Error!");
  EXPECT_NE(boxes[2].text.find("Too many included files"), std::string::npos) << boxes[2].text;
}

// Rnd(-1) draws from 0 to 2^32-2, which is the generator's new state less one: so two runs
// show whether the second one carried on from the first or started over.
TEST_F(LanguageTest, RandomSequenceContinuesAcrossRuns) {
  BoxWatcher watcher;
  ASSERT_TRUE(Run("Rnd(-1); IntShow(Result);"));
  ASSERT_TRUE(Run("Rnd(-1); IntShow(Result);"));
  ASSERT_EQ(watcher.Boxes().size(), 2u);
  const uint32_t first = static_cast<uint32_t>(DecimalOfIntShow(watcher.Boxes()[0])) + 1;
  const uint32_t second = static_cast<uint32_t>(DecimalOfIntShow(watcher.Boxes()[1])) + 1;
  EXPECT_EQ(second, first * 134775813u + 1u);
}
