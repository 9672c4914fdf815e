// A keep header that reaches into the window, which uses it: the rule must
// catch it.
#pragma once

#include "window/form1.h"
