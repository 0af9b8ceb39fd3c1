/*
 * Splits the line on spaces into words, handing the path probe along, and picks the kind by the
 * first word, compared without ASCII case; too few words leave the directive Ignored, and words
 * past those a kind needs are dropped.
 */
#include "script/Directive.h"

Directive ParseDirective(std::string_view line, const PathProbe& isPath) {
  static const CharSet space = MakeCharSet(" ");
  const ItemList words = SplitItems(std::string(line), space, isPath);
  Directive directive;
  if (words.size() >= 3 && EqualsNoCaseAscii(words[0], "#define")) {
    directive.kind = Directive::Define;
    directive.name = words[1];
    directive.value = words[2];
  } else if (words.size() >= 2 && EqualsNoCaseAscii(words[0], "#include")) {
    directive.kind = Directive::Include;
    directive.name = Unquote(words[1]);
  } else if (words.size() >= 2 && EqualsNoCaseAscii(words[0], "#line")) {
    // Decimal digits for a number from 1 on; anything else leaves the directive ignored.
    const std::string& number = words[1];
    bool digits = !number.empty() && number.size() <= 9;
    for (char c : number) digits = digits && c >= '0' && c <= '9';
    if (digits && std::stoi(number) >= 1) {
      directive.kind = Directive::Line;
      directive.line = std::stoi(number);
      if (words.size() >= 3) directive.name = Unquote(words[2]);
    }
  }
  return directive;
}
