/*
 * Makes the sample pages and page words that the benchmarks build books from, and supplies their
 * measuring tools. BestMilliseconds times work as the fastest of several runs and leaves each
 * setUp out of the time. RunCommand spawns a program and reports its wall time together with the
 * child's peak resident memory. LoadAverage gives a figure to print beside those measurements.
 */
#include "bench/benchsupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <QRandomGenerator>
#include <algorithm>

#include "platform/jpegencoder.h"
#include "platform/pagesize.h"

QImage SamplePage(int n)
{
    QImage page(kPageWidth, kPageHeight, QImage::Format_RGB32);
    // Seeding with n + 1 makes page n the same on every run and different for each n. For example,
    // n = 0, x = 10, y = 0 and noise 5 give red 15, green 5 and blue 5.
    QRandomGenerator random(quint32(n + 1));
    for (int y = 0; y < page.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            const int noise = int(random.bounded(48));
            line[x] = qRgb((x + n + noise) % 256, (y + noise) % 256, (x * y / 64 + noise) % 256);
        }
    }
    return page;
}

QByteArray SamplePageJpeg(int n)
{
    QByteArray bytes;
    int status = 0;
    defaultJpegEncoder().encode(SamplePage(n), kPageJpegQuality, bytes, status);
    return bytes;
}

QList<int> BookSizesFromArguments(int argc, char** argv, const QList<int>& defaults)
{
    QList<int> sizes;
    // Arguments that are not numbers become 0 through toInt, and sorting moves them to the front.
    for (int n = 1; n < argc; ++n)
        sizes << QString::fromLocal8Bit(argv[n]).toInt();
    if (sizes.isEmpty())
        sizes = defaults;
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

TextLayer SamplePageWords()
{
    TextLayer words;
    for (int n = 0; n < 31; ++n) {
        words.append({QStringLiteral("第%1行：春眠不觉晓，处处闻啼鸟。Folvenn").arg(n), QRect(46, 30 + 22 * n, 180, 13),
                      PrintedLine::Direction::Across, QStringLiteral("宋体"), 10, QColor(Qt::black)});
    }
    return words;
}

double BestMilliseconds(int runs, const std::function<void()>& setUp, const std::function<void()>& work)
{
    // When runs is 0, the loop is skipped and this sentinel is returned unchanged.
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        setUp();
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

CommandRun RunCommand(const QString& program, const QStringList& args, const QString& input)
{
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString& arg : args)
        words.push_back(QFile::encodeName(arg));
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only stdout is discarded, so the child's stderr still reaches the terminal.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const QByteArray inputName = QFile::encodeName(input);
    if (!input.isEmpty())
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inputName.constData(), O_RDONLY, 0);

    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        qFatal("cannot start %s", argv[0]);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    // A wait interrupted by a signal is retried. Any other failure stops the benchmark. wait4 also
    // fills usage with the child's resource counts.
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            qFatal("cannot wait for %s", argv[0]);
    }
    // Time and peak are taken before the exit status is checked, so the time covers the whole
    // wait.
    CommandRun run{timer.nsecsElapsed() / 1e6, qint64(usage.ru_maxrss)};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        qFatal("%s failed", argv[0]);
    return run;
}

QString LoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    // The first field of /proc/loadavg is the one-minute average.
    return QString::fromLatin1(file.readLine()).section(QLatin1Char(' '), 0, 0);
}
