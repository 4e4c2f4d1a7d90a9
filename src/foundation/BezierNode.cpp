#include "foundation/BezierNode.h"
