/*
 * Keeps one process-wide registry, created on first use, that maps names to factories and to
 * guarded pointers. A guarded pointer goes null when its widget is destroyed by any means, and
 * window() then builds a fresh one. unload and reset delete widgets explicitly.
 */
#include "platform/windowowner.h"

#include <QHash>

namespace {

struct Registry {
    QHash<QString, WindowOwner::Factory> factories;
    QHash<QString, QPointer<QWidget>> windows;
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

void WindowOwner::registerWindow(const QString& name, Factory factory)
{
    registry().factories.insert(name, std::move(factory));
}

QWidget* WindowOwner::window(const QString& name)
{
    Registry& r = registry();
    // operator[] leaves a null entry behind even for a name that has no factory.
    QPointer<QWidget>& window = r.windows[name];
    if (!window && r.factories.contains(name)) {
        window = r.factories.value(name)();
        // Closing the window then hides it instead of destroying it, so the same instance is
        // reused.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return window;
}

bool WindowOwner::isLoaded(const QString& name)
{
    return !registry().windows.value(name).isNull();
}

void WindowOwner::unload(const QString& name)
{
    delete registry().windows.take(name).data();
}

void WindowOwner::reset()
{
    Registry& r = registry();
    for (const QPointer<QWidget>& window : std::as_const(r.windows))
        delete window.data();
    // Assigning a fresh registry forgets the factories as well as the window entries.
    r = Registry();
}
