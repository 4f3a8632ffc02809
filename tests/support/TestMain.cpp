#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

// Every test runs inside one QApplication, offscreen unless told otherwise, on a screen of
// the smallest size the windows are drawn for (1024x768).
int main(int argc, char** argv)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool offscreen = platform.isEmpty() || platform == "offscreen";
    // Qt reads the platform's arguments as Latin-1 and splits them at ':', so the screen's
    // file is named from its own folder: the checkout may lie under any path.
    const QString workingFolder = QDir::currentPath();
    if (offscreen) {
        const QFileInfo screen(QString::fromUtf8(VB_TEST_SCREEN));
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.fileName().toLatin1());
        QDir::setCurrent(screen.absolutePath());
    }
    QApplication app(argc, argv);
    if (offscreen) {
        QDir::setCurrent(workingFolder);
        qputenv("QT_QPA_PLATFORM", "offscreen"); // for the processes the tests start
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
