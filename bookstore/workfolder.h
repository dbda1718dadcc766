#pragma once

#include <QString>

#include "platform/status.h"

// Page n of the open book lives in the work folder as "ye<n>.jpg" ...
QString PageFileName(int page);
// ... and its pristine copy, as it came out of the book file, as "ye<n>W.jpg".
QString PristineFileName(int page);
// The words printed on page n, as text layer JSON, "ye<n>.json", and those of its pristine
// copy, "ye<n>W.json"; a page without words has no such file.
QString LayerFileName(int page);
QString PristineLayerFileName(int page);

// The work folder of a book kept in bookDir: bookDir + "/dzs/".
QString WorkDirOf(const QString& bookDir);
// Whether the work folder holds any file of a page ("ye…").
bool WorkFolderHoldsPages(const QString& workDir);

// Creates bookDir/dzs when missing. A work folder that is there must be a real folder of this
// user holding only folders and regular files of this user: anything else (a symbolic link
// above all) is refused, named in the message and left as it is. When hidden, file managers
// are asked to hide it (through the folder's ".hidden" list, the desktop's hidden-file
// convention); a ".hidden" that is a link, a pipe, a device or too large to be such a list is
// left alone.
Status PrepareWorkFolder(const QString& bookDir, bool hidden);

// Deletes a work folder with everything in it, without asking. It only ever deletes a real
// folder named "dzs": a symbolic link, a file or any other folder is refused, and links
// inside are removed as links, never followed. True when the folder is gone; its name then
// leaves the ".hidden" list beside it, and a list left empty is removed.
bool DeleteFolder(const QString& path);

// The part of path up to and including its last "/": "/home/u/书/a.gc" gives "/home/u/书/".
QString FolderOf(const QString& path);
