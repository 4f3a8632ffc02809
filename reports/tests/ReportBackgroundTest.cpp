/*
 * Tests of how the cash-book register is shown, saved as PDF and printed while work runs on worker
 * threads. The fixture opens the test database and fills the register's print table with numbered
 * rows. It also runs a 2 ms timer that counts ticks, so a test can prove the event loop kept
 * turning while it waited on a worker. Each test shows the report and drives ReportPreview's
 * commands, then checks the status label, the enabled buttons, the writeFinished signal and the
 * messages shown. A scripted print engine makes a print fail at its start or its end without a
 * real printer, and pdftotext reads back the written PDF.
 */
#include "core/BackgroundTask.h"
#include "core/PrivateFile.h"
#include "data/DataEnvironment.h"
#include "reports/engine/ReportInstance.h"
#include "reports/engine/ReportPreview.h"
#include "reports/engine/ReportShow.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPrintEngine>
#include <QPrinter>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/stat.h>

using namespace vb;
using namespace vb::reports;

// Lets GoogleTest print QString values as quoted text when an expectation fails.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kRegister = QStringLiteral("RegistroCassa");

// The cash-book register with many rows: the showing, the PDF and the print run on worker
// threads while the event loop keeps turning.
class ReportBackgroundTest : public test::AppTest {
protected:
    ReportBackgroundTest()
    {
        data::DataEnvironment1::instance().Connection1().Open(folder.databasePath());
        // Ticks are counted only while the event loop runs, so a growth of at least 2 across a
        // wait shows the loop turned during it.
        ticker.setInterval(2);
        QObject::connect(&ticker, &QTimer::timeout, [this] { ++ticks; });
        ticker.start();
    }
    ~ReportBackgroundTest() override
    {
        // The register's preview is deleted before the connection is closed on the next line.
        if (ReportInstance* r = existingReport(kRegister))
            delete r->preview();
        data::DataEnvironment1::instance().Connection1().Close();
    }

    // Rows "Riga 000001" … of one euro-cent more each, as the register's print table holds them.
    void fillRegister(int rows)
    {
        // The recursive query yields i from 1 to |rows|, and printf pads it to six digits: i = 42
        // gives "Riga 000042". Importo and ImportoE take i and ImportoU takes 0, so with 3 rows
        // the amounts are 1, 2 and 3.
        db->execute(QStringLiteral(
                        "INSERT INTO StampaLibroCassa (Data, CodiceCategoria, Tipo, Descrizione, Importo, ImportoE, ImportoU) "
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                        "SELECT '2026-01-02', 'AQS', 'E', printf('Riga %06d', i), i, i, 0 FROM n"),
                    {rows});
    }

    static ShowOptions year(const QString& anno)
    {
        // Puts the year into the report's LabelAnno label; the tests then look for it on the first
        // page.
        ShowOptions o;
        o.labels.insert(QStringLiteral("LabelAnno"), anno);
        return o;
    }

    static ReportPreview* preview() { return existingReport(kRegister)->preview(); }

    // The register's row texts ("Riga …") over every page, in order.
    static QStringList rowTexts(const QList<QStringList>& pages)
    {
        // Keeps only texts starting with "Riga ", so headers, totals and page numbers drop out.
        // Page order and item order are kept, so comparing with expectedRows catches a row lost,
        // doubled or moved at a page break.
        QStringList rows;
        for (const QStringList& page : pages)
            for (const QString& t : page)
                if (t.startsWith(QStringLiteral("Riga ")))
                    rows << t;
        return rows;
    }

    static QStringList expectedRows(int n)
    {
        // Builds the same zero-padded texts as fillRegister's printf: n = 2 gives "Riga 000001"
        // and "Riga 000002", and n = 0 gives an empty list.
        QStringList rows;
        for (int i = 1; i <= n; ++i)
            rows << QStringLiteral("Riga %1").arg(i, 6, 10, QLatin1Char('0'));
        return rows;
    }

    QTimer ticker;
    int ticks = 0;
};

QString pdfText(const QString& path)
{
    QProcess p;
    // With "-" pdftotext writes the text to standard output, separating pages with form feeds that
    // the caller splits on.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A run that does not end within 120 s gives an empty string, so the page-count check fails
    // instead of hanging.
    if (!p.waitForFinished(120000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QByteArray fileBytes(const QString& path)
{
    // A file that cannot be opened reads as an empty array.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A printer whose engine fails where the test says: at the start, at the end (as when the
// document does not reach the printer), or nowhere. It draws nothing.
class ScriptedPrintEngine final : public QPaintEngine, public QPrintEngine {
public:
    enum class Fails { Nowhere, AtStart, AtEnd };
    explicit ScriptedPrintEngine(Fails fails) : QPaintEngine(AllFeatures), m_fails(fails) {}

    // An AtStart engine reports Error here, so QPainter::begin fails and printLayout throws
    // "Impossibile avviare la stampa.".
    bool begin(QPaintDevice*) override
    {
        m_state = m_fails == Fails::AtStart ? QPrinter::Error : QPrinter::Active;
        return m_state == QPrinter::Active;
    }
    // An AtEnd engine reports Error here, so QPainter::end fails and printLayout throws the
    // message about the document not reaching the printer.
    bool end() override
    {
        m_state = m_fails == Fails::AtEnd ? QPrinter::Error : QPrinter::Idle;
        return m_state == QPrinter::Idle;
    }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override {}
    Type type() const override { return User; }

    void setProperty(PrintEnginePropertyKey, const QVariant&) override {}
    QVariant property(PrintEnginePropertyKey key) const override
    {
        // A resolution of 72 makes the renderer's pixelsPerMm 72 / 25.4, about 2.83.
        return key == PPK_Resolution ? QVariant(72) : QVariant();
    }
    bool newPage() override { return true; }
    // printLayout calls this when drawing throws, and the state becomes Aborted.
    bool abort() override
    {
        m_state = QPrinter::Aborted;
        return true;
    }
    QPrinter::PrinterState printerState() const override { return m_state; }
    // An A4 page at 72 dots per inch: 595 × 842 pixels, 210 × 297 mm.
    int metric(QPaintDevice::PaintDeviceMetric m) const override
    {
        switch (m) {
        case QPaintDevice::PdmWidth: return 595;
        case QPaintDevice::PdmHeight: return 842;
        case QPaintDevice::PdmWidthMM: return 210;
        case QPaintDevice::PdmHeightMM: return 297;
        case QPaintDevice::PdmNumColors: return INT_MAX;
        case QPaintDevice::PdmDepth: return 32;
        case QPaintDevice::PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        case QPaintDevice::PdmDevicePixelRatio: return 1;
        default: return 72; // resolutions
        }
    }

private:
    Fails m_fails;
    QPrinter::PrinterState m_state = QPrinter::Idle;
};

class ScriptedPrinter final : public QPrinter {
public:
    // The same object serves as both the paint engine and the print engine.
    explicit ScriptedPrinter(ScriptedPrintEngine& engine) { setEngines(&engine, &engine); }
};

} // namespace

TEST_F(ReportBackgroundTest, ALongRegisterIsPreparedWhileTheEventLoopTurnsWithTheRowsOfItsShowing)
{
    // Twenty thousand rows make more than 300 pages, enough for the preview to still be preparing
    // when it is first checked.
    const int rows = 20000;
    fillRegister(rows);

    showReport(kRegister, year(QStringLiteral("2026")));

    // Shown at once, still being prepared.
    ReportPreview* p = preview();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->isVisible(), true);
    EXPECT_EQ(p->preparing(), true);
    EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("LabelStato"))->text(),
              QStringLiteral("Preparazione della stampa in corso..."));
    EXPECT_EQ(p->findChild<QProgressBar*>(QStringLiteral("ProgressStampa"))->isVisibleTo(p), true);
    EXPECT_EQ(p->findChild<QToolButton*>(QStringLiteral("Cmd_Pdf"))->isEnabled(), false);

    // Written after the showing: not part of it.
    db->execute(QStringLiteral("DELETE FROM StampaLibroCassa"));

    const int ticksBefore = ticks;
    // Waiting for the pages must let the timer tick, which proves the preparation did not block
    // the event loop.
    const QList<QStringList> pages = shownPageTexts(kRegister);
    EXPECT_GE(ticks - ticksBefore, 2);
    EXPECT_EQ(p->preparing(), false);

    ASSERT_GT(pages.size(), 300);
    EXPECT_EQ(rowTexts(pages), expectedRows(rows));
    EXPECT_EQ(pages.front().contains(QStringLiteral("2026")), true);
    // 1 + 2 + … + 20000 cents
    EXPECT_EQ(pages.back().contains(QStringLiteral("€ 2.000.100,00")), true) << pages.back().join(u'|').toStdString();
    // The last page prints its own number, which equals the page count.
    EXPECT_EQ(pages.back().contains(QStringLiteral("%1").arg(pages.size())), true);
    EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("LabelPagina"))->text(),
              QStringLiteral("Pagina 1 di %1").arg(pages.size()));
    EXPECT_EQ(p->findChild<QToolButton*>(QStringLiteral("Cmd_Pdf"))->isEnabled(), true);
    EXPECT_EQ(msgs.shown.size(), 0u);

    // The next showing reads the archive again.
    showReport(kRegister, year(QStringLiteral("2026")));
    // The rows were deleted after the first showing, so this showing finds none.
    EXPECT_EQ(rowTexts(shownPageTexts(kRegister)), QStringList());
}

TEST_F(ReportBackgroundTest, ANewerShowingSupersedesOneStillBeingPrepared)
{
    fillRegister(20000);
    showReport(kRegister, year(QStringLiteral("2025")));
    ReportPreview* first = preview();

    db->execute(QStringLiteral("DELETE FROM StampaLibroCassa"));
    fillRegister(3);
    showReport(kRegister, year(QStringLiteral("2026")));
    showReport(kRegister, year(QStringLiteral("2027")));

    const QList<QStringList> pages = shownPageTexts(kRegister);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(rowTexts(pages), expectedRows(3));
    EXPECT_EQ(pages.front().contains(QStringLiteral("2027")), true);

    // The superseded showings end later without touching the preview.
    waitFor([start = ticks, this] { return ticks - start >= 100; });
    // The same widget is kept, and it still shows the single page of the 2027 showing.
    EXPECT_EQ(preview(), first);
    EXPECT_EQ(first->preparing(), false);
    EXPECT_EQ(first->reportLayout().pageCount(), 1);
    EXPECT_EQ(shownPageTexts(kRegister), pages);
    EXPECT_EQ(msgs.shown.size(), 0u);
}

TEST_F(ReportBackgroundTest, APdfIsWrittenOffTheThreadAndAStoppedOneLeavesTheOldFile)
{
    const int rows = 3000;
    fillRegister(rows);
    showReport(kRegister, year(QStringLiteral("2026")));
    const int pageCount = int(shownPageTexts(kRegister).size());
    ReportPreview* p = preview();

    bool finished = false, ok = false;
    QObject::connect(p, &ReportPreview::writeFinished, [&](bool r) { finished = true; ok = r; });

    const QString path = folder.path() + QStringLiteral("/registro.pdf");
    // Returns at once, so the write is still running and the commands are disabled when the next
    // lines check them.
    p->startSaveAsPdf(path);
    EXPECT_EQ(p->writing(), true);
    EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("LabelStato"))->text(), QStringLiteral("Salvataggio del PDF in corso..."));
    EXPECT_EQ(p->findChild<QToolButton*>(QStringLiteral("Cmd_Pdf"))->isEnabled(), false);
    EXPECT_EQ(p->findChild<QToolButton*>(QStringLiteral("Cmd_Print"))->isEnabled(), false);
    const int ticksBefore = ticks;
    waitFor([&] { return finished; });
    EXPECT_GE(ticks - ticksBefore, 2);
    EXPECT_EQ(ok, true);
    EXPECT_EQ(p->writing(), false);
    EXPECT_EQ(p->findChild<QToolButton*>(QStringLiteral("Cmd_Pdf"))->isEnabled(), true);

    // SkipEmptyParts drops the empty piece after the last form feed, leaving one string per page.
    const QStringList pdfPages = pdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pdfPages.size(), pageCount);
    EXPECT_EQ(pdfPages.front().contains(QStringLiteral("Riga 000001")), true);
    EXPECT_EQ(pdfPages.back().contains(QStringLiteral("Riga 003000")), true);

    // Stopped at once: no message, and the file saved before stays as it was.
    const QByteArray saved = fileBytes(path);
    finished = false;
    p->startSaveAsPdf(path);
    // Cancel is clicked before any event is processed, so the write stops before it can replace
    // the file.
    p->findChild<QToolButton*>(QStringLiteral("Cmd_Annulla"))->click();
    waitFor([&] { return finished; });
    EXPECT_EQ(ok, false);
    EXPECT_EQ(fileBytes(path), saved);
    EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("LabelStato"))->text(), QStringLiteral("Operazione annullata."));
    EXPECT_EQ(msgs.shown.size(), 0u);
}

TEST_F(ReportBackgroundTest, ACommandThatFailsOnTheWorkerClosesThePreviewAndSaysWhy)
{
    // Without its table the register cannot be prepared, so the worker fails.
    db->execute(QStringLiteral("DROP TABLE StampaLibroCassa"));
    showReport(kRegister, year(QStringLiteral("2026")));
    // Waits for the worker's end, then lets its failure reach the main thread.
    existingReport(kRegister)->waitUntilReady();
    test::processEvents();

    EXPECT_EQ(existingReport(kRegister)->preview(), nullptr);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.last().text.isEmpty(), false);
    EXPECT_EQ(msgs.last().icon, MsgIcon::None);
}

// A PDF that cannot be saved says why and never that it was saved, and leaves no file: a
// folder that refuses new files (the system's, which refuses them to every user) and a disk
// that fills up while the document is written.
TEST_F(ReportBackgroundTest, APdfThatCannotBeSavedSaysWhyAndNeverThatItWasSaved)
{
    fillRegister(300);
    showReport(kRegister, year(QStringLiteral("2026")));
    ReportPreview* p = preview();
    p->reportLayout();
    const QString refused = QStringLiteral("/sys/registro.pdf");
    // O_EXCL with O_CREAT only creates a new file, so a failure here proves the folder refuses new
    // files. The errno it leaves gives the expected cause text.
    const int probe = ::open(QFile::encodeName(refused).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_LT(probe, 0) << "the folder takes new files";
    const QString refusal = files::describeSystemError(errno);

    struct Case {
        const char* name;
        QString path;
        rlim_t fileSizeLimit;
        QString cause;
    };
    // RLIM_INFINITY leaves the first case with no size limit; 4096 bytes makes the second case's
    // write fail part way, as on a full disk.
    const Case cases[] = {
        {"a folder that refuses the file", refused, RLIM_INFINITY, refusal},
        {"a disk that fills up", folder.path() + QStringLiteral("/registro.pdf"), 4096,
         QStringLiteral("lo spazio sul disco è esaurito")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.clear();
        bool saved = true;
        {
            // The limit lasts only for the save, so the checks after it run unlimited.
            const test::FileSizeLimit limit(c.fileSizeLimit);
            saved = p->saveAsPdf(c.path);
        }
        EXPECT_EQ(saved, false);
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Impossibile salvare il file %1: %2.").arg(c.path, c.cause)});
        EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("LabelStato"))->text(), QStringLiteral("PDF non salvato."));
        EXPECT_EQ(QFileInfo::exists(c.path), false);
        // The pattern matches any file whose name starts with "registro.pdf", including one
        // written aside and left behind.
        EXPECT_EQ(QDir(QFileInfo(c.path).path()).entryList({QStringLiteral("registro.pdf*")}, QDir::Files), QStringList());
    }
}

// A print says it was sent only when the printer took it; one that the printer refuses at
// its start or at its end says so.
TEST_F(ReportBackgroundTest, APrintThatFailsAtItsStartOrItsEndSaysSo)
{
    fillRegister(300);
    showReport(kRegister, year(QStringLiteral("2026")));
    ReportPreview* p = preview();
    p->reportLayout();
    bool finished = false, ok = false;
    QObject::connect(p, &ReportPreview::writeFinished, [&](bool r) {
        finished = true;
        ok = r;
    });

    using Fails = ScriptedPrintEngine::Fails;
    struct Case {
        Fails fails;
        QString status;
        QStringList messages;
    };
    const Case cases[] = {
        {Fails::Nowhere, QStringLiteral("Stampa inviata."), {}},
        {Fails::AtStart, QStringLiteral("Stampa non riuscita."), {QStringLiteral("Impossibile avviare la stampa.")}},
        {Fails::AtEnd, QStringLiteral("Stampa non riuscita."),
         {QStringLiteral("Impossibile completare la stampa: il documento non è stato consegnato alla stampante.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.fails));
        msgs.clear();
        finished = false;
        // The engine lives for one round, and the wait below keeps it alive until the print has
        // ended.
        ScriptedPrintEngine engine(c.fails);
        p->startPrint(std::make_unique<ScriptedPrinter>(engine));
        waitFor([&] { return finished; });
        // Only the engine that never fails lets the print succeed.
        EXPECT_EQ(ok, c.fails == Fails::Nowhere);
        EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("LabelStato"))->text(), c.status);
        EXPECT_EQ(msgs.texts(), c.messages);
    }
}

// A print to a file holds the members' data as a saved PDF does: whatever the umask, the
// file is the owner's alone, a new one or one printed over.
TEST_F(ReportBackgroundTest, APrintToAFileIsPrivate)
{
    fillRegister(10);
    showReport(kRegister, year(QStringLiteral("2026")));
    ReportPreview* p = preview();
    p->reportLayout();
    bool finished = false;
    QObject::connect(p, &ReportPreview::writeFinished, [&](bool) { finished = true; });
    // Umask 022 would give a new file mode 0644, so 0600 shows the print set the mode itself.
    const mode_t oldMask = umask(022);
    const QString path = folder.path() + QStringLiteral("/stampa.pdf");
    for (const char* round : {"new file", "printed over"}) {
        SCOPED_TRACE(round);
        if (QFileInfo::exists(path))
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        finished = false;
        // A QPrinter whose output file name ends in ".pdf" writes a PDF file instead of going to a
        // printer.
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFileName(path);
        p->startPrint(std::move(printer));
        waitFor([&] { return finished; });
        EXPECT_EQ(test::fileMode(path), 0600);
        EXPECT_GT(QFileInfo(path).size(), 0);
    }
    umask(oldMask);
}
