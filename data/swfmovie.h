#pragma once

#include <QByteArray>

// A minimal valid SWF movie: one white frame of the given size in pixels.
QByteArray MinimalSwfMovie(int widthPixels, int heightPixels);
