// A core header that reaches into the window: the rule must catch it.
#pragma once

#include "window/form1.h"
