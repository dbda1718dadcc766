// The page editor at work until it is killed, for the editor crash test: it opens a book as the
// start window's 打开 does and then, with the given seed, fills pages with new colours, turns
// pages, sets the page count and saves, forever.
//
//   editchild BOOK LOG SEED
//
// Each command is logged to LOG as it starts ("fill PAGE #rrggbb", "count LAST #rrggbb",
// "saving") and as it ends ("done", "saved"), one write(2) a line: a killed process loses
// nothing the kernel already has, so the log tells what was written, and what may have been.
// "ready" goes to stdout too, once the editor shows the book.
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QPushButton>
#include <QRandomGenerator>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "app/programwindows.h"
#include "app/startcommands.h"
#include "editor/pageeditorwindow.h"
#include "platform/colourvalue.h"
#include "tests/support/fakeservices.h"

namespace {

void writeAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            std::_Exit(3);
        done += n;
    }
}

class Log {
public:
    explicit Log(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644))
    {
    }
    bool isOpen() const { return fd_ >= 0; }
    void note(const QByteArray& line) { writeAll(fd_, line + '\n'); }

private:
    int fd_;
};

class Editing {
public:
    Editing(ProgramWindows& windows, Log& log, quint32 seed)
        : windows_(windows), editor_(*windows.pageEditor()), log_(log), random_(seed)
    {
    }

    // Returns only when a command fails, after logging why.
    void run()
    {
        // Half the runs save often, after a few fills, which stores the changed pages in place;
        // the others seldom, after many, which rewrites the whole book.
        const int saveShare = random_.bounded(2) ? 20 + int(random_.bounded(20)) : 1 + int(random_.bounded(5));
        for (;;) {
            const int roll = int(random_.bounded(100));
            const bool ok = int(random_.bounded(100)) < saveShare ? save()
                            : roll < 55                           ? fill()
                            : roll < 77                           ? click("Command7", QString())
                            : roll < 98                           ? click("Command5", QString())
                                                                  : setPageCount();
            if (!ok)
                return;
            QCoreApplication::processEvents();
        }
    }

private:
    // Channels 8, 24 … 248: two colours differ by far more than JPEG loses.
    QColor newColour(const QColor& old)
    {
        QColor colour;
        do {
            colour = QColor(int(random_.bounded(16)) * 16 + 8, int(random_.bounded(16)) * 16 + 8,
                            int(random_.bounded(16)) * 16 + 8);
        } while (colour == old);
        return colour;
    }

    QColor takeColour(const QColor& old)
    {
        const QColor colour = newColour(old);
        windows_.colours().setPaletteColour(QColorToColourValue(colour));
        return colour;
    }

    bool fill()
    {
        const int page = editor_.model().currentPage();
        const QColor colour = takeColour(given_.value(page));
        given_[page] = colour;
        log_.note(QStringLiteral("fill %1 %2").arg(page).arg(colour.name()).toUtf8());
        return click("Command16", QString()) && done();
    }

    bool setPageCount()
    {
        const int last = 3 + int(random_.bounded(9));
        const QColor colour = takeColour(QColor());
        given_.clear();
        for (int page = 0; page <= last; ++page)
            given_[page] = colour;
        editor_.findChild<QComboBox*>(QStringLiteral("Combo7"))->setEditText(QString::number(last));
        log_.note(QStringLiteral("count %1 %2").arg(last).arg(colour.name()).toUtf8());
        fakeMessages().answers << QStringLiteral("继续"); // every page replaced: yes
        return click("Command23", QStringLiteral("已经把内页换成统一颜色的页！")) && done();
    }

    bool save()
    {
        log_.note("saving");
        if (!click("Command28", QStringLiteral("保存完毕！")))
            return false;
        log_.note("saved");
        return true;
    }

    bool done()
    {
        log_.note("done");
        return true;
    }

    // Clicks the button; the command must tell the user nothing but told.
    bool click(const char* button, const QString& told)
    {
        FakeMessages& messages = fakeMessages();
        messages.shown.clear();
        editor_.findChild<QPushButton*>(QString::fromLatin1(button))->click();
        const QStringList expected = told.isEmpty() ? QStringList() : QStringList{told};
        if (messages.shown == expected)
            return true;
        log_.note(QByteArray("failed ") + button + ": " + messages.shown.join(QLatin1Char('|')).toUtf8());
        return false;
    }

    ProgramWindows& windows_;
    PageEditorWindow& editor_;
    Log& log_;
    QRandomGenerator random_;
    QHash<int, QColor> given_; // the colour this run last gave each page
};

} // namespace

int main(int argc, char** argv)
{
    // Never outlive the test that runs it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: editchild BOOK LOG SEED\n");
        return 2;
    }
    Log log(args[2]);
    if (!log.isOpen()) {
        std::fprintf(stderr, "editchild: cannot write %s\n", qPrintable(args[2]));
        return 2;
    }
    InstallFakeServices();
    ProgramWindows windows;
    const StartOutcome opened = OpenBookForEditing(windows.session(), args[1]);
    if (opened.next != StartOutcome::Next::ShowEditor) {
        log.note("failed to open: " + opened.message.toUtf8());
        return 1;
    }
    windows.showPageEditor();
    QCoreApplication::processEvents();
    log.note("ready");
    writeAll(STDOUT_FILENO, "ready\n");
    Editing(windows, log, args[3].toUInt()).run();
    return 1;
}
