#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The environment of a program run offscreen with the fault shim preloaded (see faultshim.cpp):
// it counts the calls on folders and the files right in them, does fault ("kill:N", "full:N"
// or nothing) at them and lists them in trace, if one is named. The folders must be named as
// the system names them, with no link on the way.
QProcessEnvironment FaultEnvironment(const QStringList& folders, const QString& fault,
                                     const QString& trace = QString());

// The same without the shim.
QProcessEnvironment PlainEnvironment();
