// A mask header that reaches up into the workflow: the layer check must name this line.
#pragma once

#include "platform/Bitmap.h"
#include "workflow/Session.h"
