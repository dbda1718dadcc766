/*
 * Ends the program through a replaceable handler when one is set, otherwise by hiding every
 * top-level window and leaving the event loop with code 0.
 */
#include "platform/programend.h"

#include <QApplication>
#include <QWidget>

namespace {
std::function<void()>& handler()
{
    static std::function<void()> h;
    return h;
}
} // namespace

void SetProgramEndHandler(std::function<void()> h)
{
    handler() = std::move(h);
}

void EndProgram()
{
    if (handler()) {
        handler()();
        return;
    }
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}
