// The script the editor benchmarks open and type into: every element the colouring knows,
// a comment spanning lines among them, repeated to the length asked for.
#pragma once

#include <string>

inline std::string BenchScript(int lines) {
  static const char* const shapes[] = {
      "IntSet(Counter, Counter + $1F); // count",
      "if(Counter) { MsgBox(\"Counter is set\", \"Kelvar\", 64); }",
      "/* a comment",
      "   that spans lines */ StrCat(Line, \"x\");",
      "#define cm_Command 2001",
      "    SendCmd(cm_Command);",
  };
  std::string text;
  for (int i = 0; i < lines; ++i) {
    text += shapes[i % 6];
    text += "\r\n";
  }
  return text;
}

// One line of script statements of about `length` characters.
inline std::string OneLineScript(size_t length) {
  static const char kStatement[] =
      "IntSet(Counter, Counter + $1F); if(Counter); MsgBox(\"x\", \"K\", 64); /* c */ ";
  std::string line;
  line.reserve(length + sizeof kStatement);
  while (line.size() < length) line += kStatement;
  return line;
}
