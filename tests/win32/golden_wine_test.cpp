// Every script case of tests/scripts, run by the real library: the boxes it shows must be
// the ones the case lists (the pauses and posted messages are checked natively).
#include "tests/native/ScriptCase.h"
#include "tests/win32/LibraryFixture.h"

namespace {

class GoldenScript : public LibraryFixture, public ::testing::WithParamInterface<std::string> {};

}  // namespace

TEST_P(GoldenScript, ShowsTheBoxesItsHeaderLists) {
  ScriptCase sc = LoadScriptCase(std::string(KELVAR_SCRIPTS_DIR) + "/" + GetParam() + ".kvs", GetParam());
  std::vector<std::string> expected;
  for (const std::string& event : sc.events)
    if (event.rfind("box ", 0) == 0) expected.push_back(event);
  BoxWatcher watcher([&](HWND, const SeenBox&) {
    if (sc.answers.empty()) return IDOK;
    int answer = sc.answers.front();
    sc.answers.pop_front();
    return answer;
  });
  ASSERT_TRUE(Run(sc.text));
  std::vector<std::string> seen;
  for (const SeenBox& box : watcher.Boxes()) seen.push_back("box " + box.caption + " | " + box.text);
  EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(Scripts, GoldenScript, ::testing::ValuesIn(ScriptCaseNames(KELVAR_SCRIPTS_DIR)),
                         [](const auto& info) { return info.param; });
