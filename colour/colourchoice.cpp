#include "colour/colourchoice.h"

ColourChoice& ColourChoice::instance()
{
    static ColourChoice choice;
    return choice;
}
