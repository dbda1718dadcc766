#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include "app/commandline.h"
#include "bookstore/bookpassword.h"
#include "tests/support/tempfolder.h"
#include "tests/app/commandlinerun.h"

namespace {

QStringList jpegNames(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
}

class CommandLineTest : public ::testing::Test {
protected:
    TempFolder temp;
    QString book = temp.file(QStringLiteral("故事.gc"));
};

TEST_F(CommandLineTest, NewExtractPackRoundTripKeepsThePagesByteForByte)
{
    ASSERT_EQ(run({"new", temp.file(QStringLiteral("故事"))}).code, 0);
    const Outcome first = run({"extract", book, temp.file("one")});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    const QStringList names = jpegNames(temp.file("one"));
    ASSERT_FALSE(names.isEmpty());

    // A changed page goes in and comes back out unchanged.
    temp.write(QStringLiteral("one/ye1.jpg"), "a page the user edited");
    ASSERT_EQ(run({"pack", book, temp.file("one")}).code, 0);
    ASSERT_EQ(run({"extract", book, temp.file("two")}).code, 0);
    EXPECT_EQ(jpegNames(temp.file("two")), names);
    for (const QString& name : names)
        EXPECT_EQ(temp.read("two/" + name), temp.read("one/" + name)) << name.toStdString();
}

TEST_F(CommandLineTest, PackStoresTheConsecutivePagesFromZero)
{
    ASSERT_EQ(run({"new", book}).code, 0);
    for (const char* name : {"ye0.jpg", "ye1.jpg", "ye2.jpg", "ye4.jpg"})
        temp.write(QStringLiteral("pages/") + name, QByteArray("bytes of ") + name);
    ASSERT_EQ(run({"pack", book, temp.file("pages")}).code, 0);

    const Outcome info = run({"info", book, "--json"});
    ASSERT_EQ(info.code, 0);
    const QJsonObject json = QJsonDocument::fromJson(info.out.toUtf8()).object();
    EXPECT_EQ(json["pages"].toInt(), 3);
    EXPECT_EQ(json["ys1"].toInt(), 2);
    EXPECT_EQ(json["pageBytes"].toArray(), (QJsonArray{16, 16, 16}));
}

TEST_F(CommandLineTest, InfoReportsCountLockAndSizes)
{
    ASSERT_EQ(run({"new", book}).code, 0);
    const Outcome json = run({"info", book, "--json"});
    ASSERT_EQ(json.code, 0);
    const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(o["pages"].toInt(), o["ys1"].toInt() + 1);
    EXPECT_EQ(o["editLock"].toString(), QStringLiteral("9999"));
    EXPECT_EQ(o["programBytes"].toInteger(), QFileInfo(FOLVENN_READER_PROGRAM).size());
    EXPECT_GT(o["movieBytes"].toInt(), 0);
    EXPECT_EQ(o["pageBytes"].toArray().size(), o["pages"].toInt());

    const Outcome text = run({"info", book});
    ASSERT_EQ(text.code, 0);
    EXPECT_TRUE(text.out.contains(QStringLiteral("edit lock: 9999")));
    EXPECT_TRUE(text.out.contains(QStringLiteral("pages: %1").arg(o["pages"].toInt())));
}

TEST_F(CommandLineTest, BadInputFailsWithOneLineOnStderr)
{
    temp.write("notabook.gc", "plain text");
    temp.write("empty/readme", "");
    ASSERT_EQ(run({"new", book}).code, 0);
    const QList<QStringList> cases = {
        {},
        {"frobnicate"},
        {"info"},
        {"info", temp.file("missing.gc")},
        {"info", temp.file("notabook.gc")},
        {"info", book, "--yaml"},
        {"extract", temp.file("notabook.gc"), temp.file("out")},
        {"pack", book, temp.file("empty")},
        {"new", book},
    };
    for (const QStringList& args : cases) {
        const Outcome r = run(args);
        EXPECT_NE(r.code, 0) << args.join(' ').toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith("folvenn: "));
    }
    EXPECT_TRUE(run({"new", book}).err.contains(QStringLiteral("有同名文件！")));
}

TEST_F(CommandLineTest, HelpListsTheCommands)
{
    const Outcome r = run({"--help"});
    EXPECT_EQ(r.code, 0);
    for (const char* command : {"new", "info", "extract", "pack"})
        EXPECT_TRUE(r.out.contains(QStringLiteral("folvenn %1 ").arg(command))) << command;
}

TEST_F(CommandLineTest, TheProgramRunsTheSameCommandsAndExitCodes)
{
    const QString program = QCoreApplication::applicationDirPath() + "/folvenn";
    QProcess p;
    p.start(program, {"new", book});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    p.start(program, {"info", temp.file("missing.gc")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_EQ(p.readAllStandardError().count('\n'), 1);
}

// The book file is a real SQLCipher database: the sqlcipher shell opens it with the key.
TEST_F(CommandLineTest, SqlcipherOpensTheBookOnlyWithTheKey)
{
    ASSERT_EQ(run({"new", book}).code, 0);
    auto shell = [&](const QString& script) {
        QProcess p;
        p.start(QStringLiteral("sqlcipher"), {book});
        p.write(script.toUtf8());
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    };
    const QString keyed = shell(QStringLiteral("PRAGMA key = '%1';\nPRAGMA cipher_compatibility = 3;\n"
                                               "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name;\n")
                                    .arg(DefaultBookPassword()));
    EXPECT_TRUE(keyed.contains(QStringLiteral("bianji\ncheng\nswf\ntupian\nyeshu"))) << keyed.toStdString();

    const QString bare = shell(QStringLiteral("SELECT name FROM sqlite_master;\n"));
    EXPECT_TRUE(bare.contains(QStringLiteral("not a database")) || bare.contains(QStringLiteral("encrypted")))
        << bare.toStdString();
}

} // namespace
