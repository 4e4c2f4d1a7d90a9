#pragma once
// The handle moved down to the model, whose page text boxes carry one; forms keep including it from here.
#include "model/WidgetRotate.h"
