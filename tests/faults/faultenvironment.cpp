#include "tests/faults/faultenvironment.h"

namespace {

void addAsanOption(QProcessEnvironment& env, const QString& option)
{
    env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + QLatin1Char(':') + option);
}

} // namespace

QProcessEnvironment PlainEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // In a sanitized build, leaks are the other tests' business: these runs end by the
    // hundred, and LeakSanitizer's exit-time scan now and then crashes under that load.
    addAsanOption(env, QStringLiteral("detect_leaks=0"));
    return env;
}

QProcessEnvironment FaultEnvironment(const QStringList& folders, const QString& fault, const QString& trace)
{
    QProcessEnvironment env = PlainEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(FOLVENN_FAULT_SHIM));
    env.insert(QStringLiteral("FOLVENN_FAULT_FOLDERS"), folders.join(QLatin1Char(':')));
    if (!fault.isEmpty())
        env.insert(QStringLiteral("FOLVENN_FAULT"), fault);
    if (!trace.isEmpty())
        env.insert(QStringLiteral("FOLVENN_FAULT_TRACE"), trace);
    // A sanitized build checks that its runtime is loaded first; the shim goes first.
    addAsanOption(env, QStringLiteral("verify_asan_link_order=0"));
    return env;
}
