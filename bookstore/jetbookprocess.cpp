#include "bookstore/jetbookprocess.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QtEndian>
#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

const QString kProgram = QStringLiteral("folvenn-oldbook");

Status damaged()
{
    return Status::Error(QCoreApplication::translate("BookStore", "这个旧版书本文件已损坏，不能转换"));
}

// Beside the program in the build folder, in ../lib/folvenn once installed.
QString readerProgram()
{
    const QString folder = QCoreApplication::applicationDirPath();
    for (const QString& candidate :
         {folder + QLatin1Char('/') + kProgram, folder + QStringLiteral("/../lib/folvenn/") + kProgram}) {
        if (QFileInfo(candidate).isExecutable())
            return QFileInfo(candidate).canonicalFilePath();
    }
    return {};
}

rlim_t limitFromEnvironment(const char* name, rlim_t fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? rlim_t(value) : fallback;
}

// The process's limits, set in it between fork and exec. Address space is what stops a runaway
// allocation at once; an address-sanitized build maps terabytes of shadow memory, so there the
// sanitizer's own limits take its place.
void limitProcess(QProcess& process)
{
    const rlim_t megabytes = limitFromEnvironment("FOLVENN_OLD_BOOK_MEMORY_MB", 256);
    const rlim_t seconds = limitFromEnvironment("FOLVENN_OLD_BOOK_CPU_SECONDS", 30);
    if (kAddressSanitizer) {
        // One allocation fails past the limit, as under the address-space limit; the sanitizer's
        // quarantine keeps freed memory, so the process as a whole gets more room.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) +
                               QStringLiteral(":allocator_may_return_null=1:max_allocation_size_mb=%1:hard_rss_limit_mb=%2")
                                   .arg(megabytes)
                                   .arg(megabytes * 8));
        process.setProcessEnvironment(environment);
    }
    process.setChildProcessModifier([megabytes, seconds] {
        // Nothing reads it once the program is gone.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A crash leaves no core file in whatever folder the program was started from.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        // SIGXCPU ends it at the limit, SIGKILL a second later if it catches that.
        const rlimit processor{seconds, seconds + 1};
        setrlimit(RLIMIT_CPU, &processor);
        if (!kAddressSanitizer) {
            const rlimit memory{megabytes << 20, megabytes << 20};
            setrlimit(RLIMIT_AS, &memory);
        }
    });
}

} // namespace

Status JetBookProcess::open(const QString& path, std::unique_ptr<JetBookProcess>& book)
{
    book.reset();
    std::unique_ptr<JetBookProcess> opened(new JetBookProcess);
    if (Status s = opened->start(path); !s)
        return s;
    JetRecord kind;
    QByteArray bytes;
    if (!opened->nextRecord(kind, bytes))
        return damaged();
    if (kind == JetRecord::Failed)
        return Status::Error(QString::fromUtf8(bytes));
    if (kind != JetRecord::LastPage || bytes.size() != 2)
        return damaged();
    opened->lastPage_ = qFromLittleEndian<qint16>(bytes.constData());
    if (!opened->nextRecord(kind, bytes) || kind != JetRecord::EditLock)
        return damaged();
    opened->editLock_ = QString::fromUtf8(bytes);
    if (!opened->nextRecord(kind, opened->movie_) || kind != JetRecord::Movie)
        return damaged();
    book = std::move(opened);
    return Status::Ok();
}

JetBookProcess::~JetBookProcess()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(-1);
    }
}

Status JetBookProcess::start(const QString& path)
{
    const QString program = readerProgram();
    if (program.isEmpty())
        return Status::Error(
            QCoreApplication::translate("BookStore", "找不到读旧版书本文件的程序 %1，请重新安装 Folvenn。").arg(kProgram));
    limitProcess(process_);
    // What the Jet library says about a damaged file means nothing to the user.
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.start(program, {path}, QIODevice::ReadOnly);
    if (!process_.waitForStarted(-1))
        return Status::Error(QCoreApplication::translate("BookStore", "不能启动 %1：%2").arg(kProgram, process_.errorString()));
    return Status::Ok();
}

bool JetBookProcess::nextRecord(JetRecord& kind, QByteArray& bytes)
{
    while (!TakeJetRecord(buffered_, kind, bytes)) {
        const bool more = process_.waitForReadyRead(-1);
        buffered_ += process_.readAllStandardOutput();
        // Ended (crashed, killed at a limit, or done): what it wrote last is all there is.
        if (!more)
            return TakeJetRecord(buffered_, kind, bytes);
    }
    return true;
}

Status JetBookProcess::readNextPage(QByteArray& bytes, JetBook::PageRead& read)
{
    bytes.clear();
    read = JetBook::PageRead::End;
    if (ended_)
        return Status::Ok();
    JetRecord kind;
    if (!nextRecord(kind, bytes))
        return damaged();
    switch (kind) {
    case JetRecord::Page:
        read = JetBook::PageRead::Read;
        return Status::Ok();
    case JetRecord::Unreadable:
        read = JetBook::PageRead::Unreadable;
        bytes.clear();
        return Status::Ok();
    case JetRecord::End:
        ended_ = true;
        return Status::Ok();
    default:
        return damaged();
    }
}
