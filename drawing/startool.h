#pragma once

#include "drawing/shapetool.h"

// A star polygon centred on the press point with its first tip under the pointer: the
// triangle (3 tips of 60°) and the five-pointed star (5 tips of 36°).
class StarTool : public ShapeTool {
public:
    static StarTool Triangle();
    static StarTool FivePointedStar();

private:
    StarTool(QString caption, Shape shape);
};
