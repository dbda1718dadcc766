#pragma once

#include <QString>

#include "platform/status.h"

// Writes the PDF at source again as target, linearized ("fast web view": the first page and
// the tables a viewer needs come first), replacing target whole or leaving it as it was. The
// pictures' bytes pass through unchanged.
Status LinearizePdf(const QString& source, const QString& target);
