// Runs the desktop program's tests on the offscreen platform, with settings
// kept in a folder of this process alone, so that no test reads or writes the
// user's own and tests running side by side do not share them. (Qt's test
// mode would put every process's settings in one shared folder.)

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8() + "/config");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
