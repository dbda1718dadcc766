#include <QApplication>
#include <gtest/gtest.h>

#include "platform/fontsubstitutions.h"
#include "tests/support/fakeservices.h"

namespace {

// Every test starts with fresh fakes, so no test reaches a real dialog or the user's settings.
class FakeServicesEnvironment : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { InstallFakeServices(); }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The programs the tests start speak Chinese, as the windows under test do, whatever the
    // machine's language; a test of English asks its program for English.
    qputenv("LANGUAGE", "zh_CN");
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FakeServicesEnvironment);
    return RUN_ALL_TESTS();
}
