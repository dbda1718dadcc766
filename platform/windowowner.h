#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

// Owns the program's windows. A window is created on first use, hidden, and its load handler
// runs then; windows reach each other through here by name ("Form1", "Form2", ...), so a
// window never needs the class of one it opens.
class WindowOwner {
public:
    using Factory = std::function<QWidget*()>;

    // The program registers a factory per window name at start (tests register their own).
    static void registerWindow(const QString& name, Factory factory);

    // The window, created and loaded on first use; null for a name nobody registered.
    static QWidget* window(const QString& name);
    template <typename T>
    static T* get(const QString& name)
    {
        return qobject_cast<T*>(window(name));
    }
    static bool isLoaded(const QString& name);
    // Destroys the window; the next use creates and loads it afresh.
    static void unload(const QString& name);
    // Destroys every window and forgets every factory.
    static void reset();
};
