// The lowest layer including a folder above it.
#include "platform/Bitmap.h"

namespace { int x[2] = {0, 1}; }
#include "state/WorkState.h"
