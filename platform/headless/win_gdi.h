// GDI32 of the headless stand-in.
#pragma once

#include "platform/headless/win_types.h"
