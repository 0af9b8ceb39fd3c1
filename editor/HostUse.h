// Whether a script needs the file manager: a run from the command line goes ahead without
// it only when the script sends it nothing.
#pragma once

#include <string_view>

// True when the script, outside its comments and quoted texts, names a command that acts on
// the file manager (PostCmd, SendCmd, HostCmd) or one of its window handles (WndHandle,
// MsgHandle), or includes another file (whose text is not looked at here, so it may).
bool ScriptNeedsHost(std::string_view script);
