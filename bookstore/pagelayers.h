#pragma once

#include <QString>

#include "platform/status.h"
#include "platform/textlayer.h"

// The text layers of the work folder's pages: a page's words live in a file beside its
// picture (PageStore::path), replaced whole like the picture, so undo, recovery and
// saving carry them as they carry the pictures. A page without words has no file.

// Reads the layer at path; a missing file is an empty layer, and so is one that holds no
// layer (the words are lost, the page is not). A link or another user's file is refused.
Status ReadPageLayer(const QString& path, TextLayer& layer);
// Replaces the layer at path; an empty layer removes the file.
Status WritePageLayer(const QString& path, const TextLayer& layer);
// Adds lines after the layer's own.
Status AddToPageLayer(const QString& path, const TextLayer& lines);
// Makes the layer at to the same as the one at from.
Status CopyPageLayer(const QString& from, const QString& to);
