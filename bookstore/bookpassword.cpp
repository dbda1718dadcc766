/*
 * Reads the book key from the settings store, falling back to a fixed built-in value when it was
 * never set.
 */
#include "bookstore/bookpassword.h"

#include "platform/services.h"

QString DefaultBookPassword()
{
    return QStringLiteral("r5mx~#ko^*v41qtb%&^n");
}

QString BookPassword()
{
    return Services::settings()
        .value(QStringLiteral("Folvenn"), QStringLiteral("Book"), QStringLiteral("Password"),
               DefaultBookPassword())
        .toString();
}
