#pragma once

#include "drawing/shapetool.h"

// A circle centred on the press point through the pointer, hollow or filled.
class CircleTool : public ShapeTool {
public:
    explicit CircleTool(bool filled);
};
