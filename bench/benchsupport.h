#pragma once

#include <QByteArray>
#include <algorithm>
#include <QImage>
#include <QStringList>
#include <functional>

#include "platform/textlayer.h"

// Shared by the benchmarks.

// Page n of a sample book: a page-sized picture that compresses like a photograph (colour
// gradients under noise), different for every n.
QImage SamplePage(int n);
// The same page as the JPEG bytes a page file holds.
QByteArray SamplePageJpeg(int n);
// The words of a typeset page: 31 lines of Chinese and Latin text down the page.
TextLayer SamplePageWords();

// The fastest of a few runs of work, each after setUp: the least disturbed by the rest of the
// machine. In milliseconds.
double BestMilliseconds(int runs, const std::function<void()>& setUp, const std::function<void()>& work);

// A whole command run once: its time from start to end and the most memory it held.
struct CommandRun {
    double milliseconds = 0;
    qint64 peakKiB = 0; // the largest resident set, as the kernel counts it
};
// Runs program with args, its output thrown away and its input read from the file input when
// one is given; stops the benchmark when it fails.
CommandRun RunCommand(const QString& program, const QStringList& args, const QString& input = QString());
// The machine's load average over the last minute, as the system reports it, to print beside
// figures measured side by side.
QString LoadAverage();
// The book sizes a benchmark was given on its command line, smallest first; defaults when none.
QList<int> BookSizesFromArguments(int argc, char** argv, const QList<int>& defaults);

// The best time and the largest peak of a few runs of one command.
struct BestRun {
    double milliseconds = 1e300;
    qint64 peakKiB = 0;

    void add(const CommandRun& run)
    {
        milliseconds = std::min(milliseconds, run.milliseconds);
        peakKiB = std::max(peakKiB, run.peakKiB);
    }
};
