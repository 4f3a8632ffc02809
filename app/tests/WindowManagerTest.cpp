/*
 * A Google Test fixture and two cases that open windows and report previews on a real display.
 * Each case waits until the window manager has drawn a frame, then checks that the frame lies
 * inside the screen's available area. SetUp must register the windows and open the archive before
 * any case shows a window. TearDown undoes this in reverse: it closes the windows, deletes the two
 * report previews, gives pending events a turn and only then closes the data and the connection.
 */
#include "app/Windows.h"
#include "data/DataEnvironment.h"
#include "reports/engine/ReportInstance.h"
#include "reports/engine/ReportPreview.h"
#include "reports/engine/ReportShow.h"
#include "tests/support/TestSupport.h"
#include "ui/WindowRegistry.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QPointer>
#include <QWidget>
#include <QWindow>

// Every window and the report preview as a window manager places them on a screen of
// 1024x768: the whole frame lies on the screen. Runs on a real display with a window
// manager (see with-window-manager.sh); offscreen there is no frame to check. With
// VB_GRAB_DIR set, the screen is saved there as a picture with each window on it.
namespace vb::test {
namespace {

class WindowManagerTest : public AppTest {
protected:
    void SetUp() override
    {
        // Offscreen windows never get frame margins, so placedByTheWindowManager would only time
        // out; the fixture skips instead.
        if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
            GTEST_SKIP() << "needs a display with a window manager";
        registerAllWindows();
        data::DataEnvironment1::instance().Connection1().Open(folder.databasePath());
    }
    void TearDown() override
    {
        WindowRegistry::instance().closeAll();
        // Only these two previews are deleted here, because they are the only reports the second
        // case opens.
        for (const char* name : {"ReportAnagrafica", "StampaRegistroInventario"})
            if (reports::ReportInstance* r = reports::existingReport(QString::fromLatin1(name)))
                delete r->preview();
        // Lets pending events run while the windows are still being torn down, before the data
        // environment they read from is closed.
        processEvents();
        data::DataEnvironment1::instance().CloseAll();
        data::DataEnvironment1::instance().Connection1().Close();
    }

    // Waits until the window manager has framed |w| and its placement has settled; false
    // when no frame came.
    static bool placedByTheWindowManager(const QPointer<QWidget>& w)
    {
        // A QPointer becomes null if the window is destroyed while events run, so `framed` turns
        // false rather than touching a deleted widget. Non-null frame margins are the sign that
        // decorations have been added.
        auto framed = [&] { return w && w->windowHandle() && !w->windowHandle()->frameMargins().isNull(); };
        // Allows the window manager up to ten seconds to frame the window before the check gives
        // up.
        const QDeadlineTimer deadline(10000);
        while (!framed() && !deadline.hasExpired())
            processEventsFor(20);
        if (!framed())
            return false;
        // A window manager may still move or resize a window after framing it, so events keep
        // running for another 400 ms before the geometry is read.
        processEventsFor(400);
        // Converts the QPointer to bool, which is false when the window was destroyed during the
        // settling time.
        return w;
    }
    static void processEventsFor(int ms)
    {
        const QDeadlineTimer until(ms);
        // Each pass handles events for at most 10 ms, so the wait overshoots `ms` by at most about
        // one pass.
        while (!until.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    static void grab(const QString& name)
    {
        if (const QString dir = qEnvironmentVariable("VB_GRAB_DIR"); !dir.isEmpty())
            QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }
    static void expectOnTheScreen(QPointer<QWidget> w, const QString& name)
    {
        ASSERT_TRUE(placedByTheWindowManager(w)) << "no window manager framed " << name.toStdString();
        // The available geometry leaves out the screen's panels, so a frame hidden under a taskbar
        // counts as off the screen.
        const QRect room = w->screen()->availableGeometry();
        // The frame geometry includes the title bar and borders, unlike the widget's own geometry.
        const QRect outer = w->windowHandle()->frameGeometry();
        EXPECT_TRUE(room.contains(outer)) << name.toStdString() << ": frame " << outer.width() << "x" << outer.height()
                                          << " at " << outer.x() << "," << outer.y() << ", screen " << room.width()
                                          << "x" << room.height();
        grab(name);
    }
};

TEST_F(WindowManagerTest, EveryWindowLiesWithItsWholeFrameOnTheScreen)
{
    // The 1024x768 size is asserted first, so a larger display cannot let a window that is too big
    // pass.
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    const char* windows[] = {"FormCopyraight", "FormPass", "FormAutorizzazioni", "FormStart", "FormMenu",
                             "FormAnagrafica", "FormMenuAmministrazione", "FormCassa", "FormCodici",
                             "FormGestSoci", "FormOpzioniStampa", "FormVisualizzaStampa", "FormInventario",
                             "FormRegistroPrevisionale"};
    for (const char* window : windows) {
        const QString name = QString::fromLatin1(window);
        SCOPED_TRACE(window);
        QWidget* w = WindowRegistry::instance().show(name);
        ASSERT_NE(w, nullptr);
        expectOnTheScreen(w, name);
        // Every window is closed before the next one opens, so each is placed alone and centring
        // is not affected by windows left over.
        WindowRegistry::instance().closeAll();
        processEvents();
    }
    // The first window as it takes the association heading, larger than the splash.
    folder.setIni(QStringLiteral("Cod_Int"), QStringLiteral("1"));
    QWidget* entry = WindowRegistry::instance().show(QStringLiteral("FormCopyraight"));
    ASSERT_NE(entry, nullptr);
    expectOnTheScreen(entry, QStringLiteral("FormCopyraight-intestazione"));
}

TEST_F(WindowManagerTest, ThePreviewOfAPortraitAndOfALandscapeReportLieOnTheScreen)
{
    // One person gives the registry report a row to lay out; the inventory report is shown with an
    // empty register.
    db->execute(QStringLiteral("INSERT INTO TabellaNominativi (Cognome, Nome, IL, CFiscale, NumTessera) "
                               "VALUES ('Rossi', 'Maria', '1970-05-16', 'CF', '00007')"));
    for (const char* report : {"ReportAnagrafica", "StampaRegistroInventario"}) {
        const QString name = QString::fromLatin1(report);
        SCOPED_TRACE(report);
        reports::ShowOptions options;
        options.logoPath = folder.logoPath();
        options.headingLabel = QStringLiteral("LabelIntestazione");
        options.heading = QStringLiteral("Associazione Alfa - Sezione di Lucca");
        reports::showReport(name, options);
        reports::ReportPreview* preview = reports::existingReport(name)->preview();
        ASSERT_NE(preview, nullptr);
        // Lays out the report before the check, so the preview is measured at the size it will
        // keep.
        preview->reportLayout();
        expectOnTheScreen(preview, name);
        preview->close();
        processEvents();
    }
}

} // namespace
} // namespace vb::test
