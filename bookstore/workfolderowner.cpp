#include "bookstore/workfolderowner.h"

#include <QFile>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <unistd.h>
#include <utility>

#include "platform/atomicfile.h"

namespace {

const QString kOwnerFileName = QStringLiteral(".owner");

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

} // namespace

WorkFolderOwner WorkFolderOwner::thisProcess(Use use)
{
    const qint64 pid = ::getpid();
    return {pid, processStartTime(pid), use};
}

bool WorkFolderOwner::isRunning() const
{
    if (pid <= 0)
        return false;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    const qint64 started = processStartTime(pid);
    return started == 0 || startTime == 0 || started == startTime;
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
    QFile file(WorkFolderOwnerFile(workDir));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList fields = QString::fromLatin1(file.read(256)).simplified().split(QLatin1Char(' '));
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
            return owner;
        }
    }
    return std::nullopt;
}

Status ClaimWorkFolder(const QString& workDir, WorkFolderOwner::Use use)
{
    if (const std::optional<WorkFolderOwner> owner = ReadWorkFolderOwner(workDir);
        owner && owner->isRunning() && !owner->isThisProcess()) {
        return Status::Error(QStringLiteral("工作文件夹“%1”正由另一个 Folvenn（进程 %2）使用，"
                                            "这本书不能同时打开两次。")
                                 .arg(workDir)
                                 .arg(owner->pid));
    }
    const WorkFolderOwner self = WorkFolderOwner::thisProcess(use);
    return WriteFileAtomically(WorkFolderOwnerFile(workDir),
                               QStringLiteral("%1 %2 %3\n").arg(self.pid).arg(self.startTime).arg(useName(use)).toLatin1());
}
