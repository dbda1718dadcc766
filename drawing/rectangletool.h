#pragma once

#include "drawing/shapetool.h"

// An axis-parallel rectangle with the press point and the pointer as opposite corners.
class RectangleTool : public ShapeTool {
public:
    explicit RectangleTool(bool filled);
};
