/*
 * Reads and writes a page's text layer as one whole JSON file. A missing file reads as an empty
 * layer, and an empty layer is written as no file. Adding to a layer and copying one are both
 * built as a read followed by a replace.
 */
#include "bookstore/pagelayers.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>

#include "platform/atomicfile.h"
#include "platform/plainfile.h"
#include "platform/systemerror.h"

namespace {
// Far above the words any page holds: a bigger file is no layer of ours.
constexpr qint64 kLayerFileLimit = 16 * 1024 * 1024;
} // namespace

Status ReadPageLayer(const QString& path, TextLayer& layer)
{
    // Cleared first, so every error return leaves an empty layer.
    layer.clear();
    QByteArray json;
    switch (ReadPlainFile(path, json, kLayerFileLimit)) {
    case PlainFileRead::Done:
        TextLayerFromJson(json, layer);
        return Status::Ok();
    case PlainFileRead::Missing:
        return Status::Ok();
    case PlainFileRead::NotPlain:
        return Status::Error(QCoreApplication::translate("BookStore", "页面文字文件“%1”不是你自己的普通文件（比如是一个链接）。").arg(path));
    case PlainFileRead::Failed:
        break;
    }
    // errno as the failed read left it names the cause.
    return Status::Error(QCoreApplication::translate("BookStore", "读不到页面文字文件“%1”（%2）。").arg(path, SystemErrorText(errno)));
}

Status WritePageLayer(const QString& path, const TextLayer& layer)
{
    if (!layer.isEmpty())
        return WriteScratchFileAtomically(path, TextLayerToJson(layer));
    QFile file(path);
    // A file that is already gone counts as removed, so clearing a page with no words succeeds.
    if (!file.exists() || file.remove())
        return Status::Ok();
    return Status::Error(QCoreApplication::translate("BookStore", "不能删除页面文字文件“%1”。").arg(path));
}

Status AddToPageLayer(const QString& path, const TextLayer& lines)
{
    if (lines.isEmpty())
        return Status::Ok();
    TextLayer layer;
    // A failed read returns before any write, so an unreadable layer is not replaced by the new
    // lines alone.
    if (Status s = ReadPageLayer(path, layer); !s)
        return s;
    return WritePageLayer(path, layer + lines);
}

Status CopyPageLayer(const QString& from, const QString& to)
{
    TextLayer layer;
    if (Status s = ReadPageLayer(from, layer); !s)
        return s;
    // A missing or empty source layer removes the file at to.
    return WritePageLayer(to, layer);
}
