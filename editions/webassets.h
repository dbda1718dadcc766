#pragma once

#include <QString>

// The folder holding the web edition's page (index.html, its script and style) and the
// page-flip library: share/folvenn/web beside the program's bin/ folder, in the build folder and
// in an installed prefix alike. Empty when it is not there.
QString WebAssetsFolder();
