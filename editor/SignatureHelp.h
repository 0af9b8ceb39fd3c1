// What the signature tip shows while a statement is typed: which command's parameter list
// the caret stands in, which parameter it is (counted as a run splits them), and the
// command's signature cut into pieces with that parameter marked.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The statement around a caret, when the caret stands in its parameter text.
struct CallSite {
  bool found = false;
  std::string word;           // the command word, trimmed
  size_t statementStart = 0;  // offset of the statement's first character
  size_t paramStart = 0;      // offset just after the statement's first "("
  int paramIndex = 0;         // 0-based index of the parameter under the caret
};

// `caret` is an offset between characters of `text` (0 to its length). The statement is
// found as a run scans the text: comments do not count, directives and blocks are items of
// their own, a statement ends at its ";" (in quotes as well) or at the "}" of its block.
// The parameter text runs from the statement's first "(" to its last ")".
CallSite FindCallAt(std::string_view text, size_t caret);

// The index of the parameter that holds the position `offset` of a parameter text, split at
// commas as a run splits it: a double-quoted item keeps its commas, and several commas in a
// row separate like one.
int ParamIndexAt(std::string_view paramText, size_t offset);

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
