// What the signature tip shows while a statement is typed: which command's parameter list
// the caret stands in, which parameter it is (counted as a run splits them), and the
// command's signature cut into pieces with that parameter marked.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "editor/Highlighter.h"
#include "editor/TextBuffer.h"
#include "script/Scanner.h"

// The statement around a caret, when the caret stands in its parameter text.
struct CallSite {
  bool found = false;
  std::string word;        // the command word, trimmed
  TextPos statementStart;  // the statement's first character
  TextPos paramStart;      // just after the statement's first "("
  int paramIndex = 0;      // 0-based index of the parameter under the caret
};

// How far the search for the statement goes from the caret, in characters each way; a
// statement longer than this shows no tip, so a key in a huge text stays quick.
constexpr int kCallReach = 200000;

// The statement is found from the lines near the caret and their colouring, as a run scans
// them: comments do not count, a directive line is no statement, a statement starts after
// the ";", "{" or "}" before it and ends at its ";" (in quotes as well) or at a "}" or "{".
// The parameter text runs from the statement's first "(" to its last ")" and is split as a
// run splits it (script/Scanner.h).
CallSite FindCallAt(const TextBuffer& buffer, LineStates& states, TextPos caret);

// A command's signature as the library gives it, for example "MsgBox(text, caption, flags)".
struct Signature {
  std::string name;
  std::vector<std::string> params;
};
Signature ParseSignature(std::string_view text);

// The signature as text pieces to draw one after the other; the piece of parameter
// `paramIndex` is bold. An index past the last parameter marks a last "..." parameter, if
// there is one, and nothing otherwise.
struct SignaturePiece {
  std::string text;
  bool bold;
};
std::vector<SignaturePiece> SignaturePieces(const Signature& signature, int paramIndex);

// The library's signatures by command word (letter case ignored).
class SignatureTable {
 public:
  void Add(std::string_view signatureText);
  const Signature* Find(std::string_view word) const;
  bool Empty() const { return signatures_.empty(); }

 private:
  std::vector<Signature> signatures_;
};
