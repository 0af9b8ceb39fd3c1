// The stop request of a run, as the engine sees it: the poll lives with the reading of a
// script, which polls it too.
#pragma once

#include "script/StopPoll.h"
