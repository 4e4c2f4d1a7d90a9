#include "foundation/BezierPart.h"
