// Comment removal and directive reading must take any text without crashing, and comment
// removal must never add characters.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "script/Comments.h"
#include "script/Directive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string stripped = StripComments(text);
  if (stripped.size() > text.size()) std::abort();
  if (StripComments(stripped).size() > stripped.size()) std::abort();
  ParseDirective(text, nullptr);
  return 0;
}
