#include "app/window/Look.h"
#include "app/window/SettingsFile.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test starts with nothing remembered, as it does when ctest runs it in a process of its
// own, so the tests also pass run together in any order (--gtest_shuffle).
class ForgetSettings : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        QSettings settings = korvelin::window::settingsFile();
        settings.clear();
        settings.sync();
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // The window is tested for real, without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // What the window remembers between runs goes to a folder of the test run, never the user's.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QApplication app(argc, argv);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    korvelin::window::applyLook(app);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetSettings);
    return RUN_ALL_TESTS();
}
