#pragma once

#include <QByteArray>
#include <QList>

#include "tests/support/jetwriter.h"

// Pages for old Windows book fixtures: real JPEG pictures, each made unique by its number
// after the picture's end. Every fifth page is a noisy picture of more than 64 KiB, which
// a chain of long-value pages holds; the others fit on one long-value page.
QList<QByteArray> jetPictures(int count);

// A fixture of count such pages, edit lock "9999", a small program and a movie that needs
// several long-value pages.
JetBookContent jetBookOf(int count);
