#include "app/windows.h"

#include "bookstore/form4.h"
#include "platform/windowowner.h"

void RegisterWindows()
{
    WindowOwner::registerWindow(QStringLiteral("Form4"), [] { return new Form4; });
}
