#pragma once

#include "drawing/shapetool.h"

// A straight line from the press point to the pointer.
class LineTool : public ShapeTool {
public:
    LineTool();
};
