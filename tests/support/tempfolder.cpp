/*
 * Gives each test its own temporary folder with a "home" subfolder, and points FOLVENN_HOME at it
 * while the object lives. The destructor restores the earlier value, or unsets the variable if
 * there was none. write and read take names relative to the folder.
 */
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TempFolder::TempFolder()
    : previousHome_(qgetenv("FOLVENN_HOME")), hadHome_(qEnvironmentVariableIsSet("FOLVENN_HOME"))
{
    EXPECT_TRUE(dir_.isValid());
    QDir().mkpath(programFolder());
    qputenv("FOLVENN_HOME", programFolder().toUtf8());
}

TempFolder::~TempFolder()
{
    if (hadHome_)
        qputenv("FOLVENN_HOME", previousHome_);
    else
        qunsetenv("FOLVENN_HOME");
}

QString TempFolder::file(const QString& name) const
{
    return dir_.path() + QLatin1Char('/') + name;
}

void TempFolder::write(const QString& name, const QByteArray& bytes) const
{
    QFile f(file(name));
    // Creates any folders named in the path, so names such as a/b.txt can be written.
    QDir().mkpath(QFileInfo(f).absolutePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray TempFolder::read(const QString& name) const
{
    QFile f(file(name));
    // A file that cannot be opened reads as an empty array.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
