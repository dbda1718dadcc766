#include "bookstore/workfolderowner.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <unistd.h>
#include <utility>

#include "platform/atomicfile.h"
#include "platform/plainfile.h"

namespace {

const QString kOwnerFileName = QStringLiteral(".owner");
// The first line and a file name, with room to spare.
constexpr qint64 kOwnerRecordLimit = 4096;

const std::pair<WorkFolderOwner::Use, const char*> kUseNames[] = {
    {WorkFolderOwner::Use::Editing, "editing"},
    {WorkFolderOwner::Use::Typesetting, "typesetting"},
    {WorkFolderOwner::Use::Reading, "reading"},
};

QString useName(WorkFolderOwner::Use use)
{
    for (const auto& [known, name] : kUseNames) {
        if (known == use)
            return QString::fromLatin1(name);
    }
    return QString();
}

// Field 22 of /proc/PID/stat, in clock ticks since boot; 0 when it cannot be read. The fields
// are counted after the command name's closing bracket, since the name may hold spaces.
qint64 processStartTime(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.read(4096);
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // The field after the name is the third; start time is the 22nd.
    return fields.size() > 19 ? fields[19].toLongLong() : 0;
}

// Why a folder another running process holds cannot be had: which book is open there, in
// words the user knows, without the folder's path or the process.
QString folderInUseMessage(const WorkFolderOwner& owner, const QString& bookPath)
{
    const QString title = QFileInfo(owner.bookName).completeBaseName();
    if (title.isEmpty())
        return QCoreApplication::translate("BookStore", "这个文件夹里有一本书正在编辑，同一个文件夹里的书一次只能编辑一本。");
    if (owner.bookName == QFileInfo(bookPath).fileName())
        return QCoreApplication::translate("BookStore", "《%1》已经打开了，一本书不能同时打开两次。").arg(title);
    if (owner.use == WorkFolderOwner::Use::Reading)
        return QCoreApplication::translate("BookStore", "这个文件夹里的《%1》已经打开了，同一个文件夹里的书一次只能打开一本。").arg(title);
    return QCoreApplication::translate("BookStore", "这个文件夹里的《%1》正在编辑，同一个文件夹里的书一次只能编辑一本。").arg(title);
}

} // namespace

WorkFolderOwner WorkFolderOwner::process(qint64 pid, Use use, const QString& bookPath)
{
    return {pid, processStartTime(pid), use, bookPath.isEmpty() ? QString() : QFileInfo(bookPath).fileName()};
}

WorkFolderOwner WorkFolderOwner::thisProcess(Use use, const QString& bookPath)
{
    return process(::getpid(), use, bookPath);
}

bool WorkFolderOwner::isRunning() const
{
    // Every record this program writes has the start time: one without it proves nothing.
    if (pid <= 0 || startTime <= 0)
        return false;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    const qint64 started = processStartTime(pid);
    return started == 0 || started == startTime;
}

bool WorkFolderOwner::isThisProcess() const
{
    const WorkFolderOwner self = thisProcess(use);
    return pid == self.pid && startTime == self.startTime;
}

QString WorkFolderOwnerFile(const QString& workDir)
{
    return workDir + kOwnerFileName;
}

std::optional<WorkFolderOwner> ReadWorkFolderOwner(const QString& workDir)
{
    // Read before the folder is checked: a link or a pipe planted under the record's name is
    // neither followed nor waited on, and counts as no record.
    QByteArray record;
    if (ReadPlainFile(WorkFolderOwnerFile(workDir), record, kOwnerRecordLimit) != PlainFileRead::Done)
        return std::nullopt;
    // "pid start-time use", then the book's file name on a line of its own: it may hold spaces.
    const QList<QByteArray> lines = record.split('\n');
    const QStringList fields = QString::fromLatin1(lines.value(0)).simplified().split(QLatin1Char(' '));
    if (fields.size() != 3)
        return std::nullopt;
    WorkFolderOwner owner;
    bool pidOk = false, startOk = false;
    owner.pid = fields[0].toLongLong(&pidOk);
    owner.startTime = fields[1].toLongLong(&startOk);
    if (!pidOk || !startOk || owner.pid <= 0)
        return std::nullopt;
    for (const auto& [use, name] : kUseNames) {
        if (fields[2] == QLatin1String(name)) {
            owner.use = use;
            owner.bookName = QString::fromUtf8(lines.value(1));
            return owner;
        }
    }
    return std::nullopt;
}

Status ClaimWorkFolder(const QString& workDir, WorkFolderOwner::Use use, const QString& bookPath)
{
    if (const std::optional<WorkFolderOwner> owner = ReadWorkFolderOwner(workDir);
        owner && owner->isRunning() && !owner->isThisProcess())
        return Status::Error(folderInUseMessage(*owner, bookPath));
    const WorkFolderOwner self = WorkFolderOwner::thisProcess(use, bookPath);
    return WriteFileAtomically(WorkFolderOwnerFile(workDir),
                               QStringLiteral("%1 %2 %3\n").arg(self.pid).arg(self.startTime).arg(useName(use)).toLatin1() +
                                   self.bookName.toUtf8() + '\n');
}
