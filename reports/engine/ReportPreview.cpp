/*
 * A window that shows a ReportLayout one page at a time at a chosen zoom, and prints it or saves
 * it as a PDF on a worker thread. ReportInstance calls setPreparing while a layout is being built
 * and setLayout when it is ready; m_preparing and m_write decide, through enableCommands, which of
 * the page, print and PDF commands work. A write is a shared WriteJob the worker fills and the
 * finishing callback reads, after which writeEnded sets the status and emits writeFinished. A 100
 * ms timer copies the shared TaskProgress counters into the page label or the progress bar, and
 * refresh draws the current page again whenever page, zoom or layout change.
 */
#include "reports/engine/ReportPreview.h"

#include "core/BackgroundTask.h"
#include "core/Error.h"
#include "core/MessageService.h"
#include "core/PrivateFile.h"
#include "reports/engine/ReportRenderer.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vb::reports {

namespace {

const QString kPreparing = QStringLiteral("Preparazione della stampa in corso...");

QToolButton* toolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

const ReportLayout& emptyLayout()
{
    static const ReportLayout none;
    return none;
}

} // namespace

// A PDF or a print on its way; |done| and the results are read once the worker has ended.
struct ReportPreview::WriteJob {
    std::shared_ptr<const ReportLayout> layout;
    QString path;                      // PDF
    std::unique_ptr<QPrinter> printer; // print
    TaskProgress progress;
    QString error;
    bool cancelled = false;
    bool finished = false;
};

ReportPreview::ReportPreview(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Closing the window deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);

    auto* bar = new QHBoxLayout;
    auto* first = toolButton(this, "Cmd_First", QStyle::SP_MediaSkipBackward, QStringLiteral("Prima pagina"));
    auto* prev = toolButton(this, "Cmd_Prev", QStyle::SP_MediaSeekBackward, QStringLiteral("Pagina precedente"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("LabelPagina"));
    auto* next = toolButton(this, "Cmd_Next", QStyle::SP_MediaSeekForward, QStringLiteral("Pagina successiva"));
    auto* last = toolButton(this, "Cmd_Last", QStyle::SP_MediaSkipForward, QStringLiteral("Ultima pagina"));
    m_pageButtons = {first, prev, next, last};
    m_zoomCombo = new QComboBox(this);
    m_zoomCombo->setObjectName(QStringLiteral("ComboZoom"));
    m_zoomCombo->setToolTip(QStringLiteral("Zoom"));
    for (int z : {50, 75, 100, 125, 150, 200})
        m_zoomCombo->addItem(QStringLiteral("%1%").arg(z), z);
    // Index 2 is 100%.
    m_zoomCombo->setCurrentIndex(2);
    m_print = toolButton(this, "Cmd_Print", QStyle::SP_DialogOkButton, QStringLiteral("Stampa"));
    m_pdf = toolButton(this, "Cmd_Pdf", QStyle::SP_DialogSaveButton, QStringLiteral("Salva come PDF"));
    auto* closeButton = toolButton(this, "Cmd_Close", QStyle::SP_DialogCloseButton, QStringLiteral("Chiudi"));
    for (QWidget* w : std::initializer_list<QWidget*>{first, prev, m_pageLabel, next, last, m_zoomCombo, m_print, m_pdf})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(closeButton);

    // Left without a parent here; setWidget below gives it the scroll area.
    m_pageView = new QLabel;
    m_pageView->setObjectName(QStringLiteral("PageView"));
    m_pageView->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollPagina"));
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidget(m_pageView);

    // The progress of a long job: what it is doing, how far it got, and a way to stop it.
    auto* statusBar = new QHBoxLayout;
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("LabelStato"));
    // A long path in the status never widens the window past the screen.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressStampa"));
    m_progressBar->setMaximumWidth(260);
    m_progressBar->hide();
    m_cancel = toolButton(this, "Cmd_Annulla", QStyle::SP_BrowserStop, QStringLiteral("Annulla"));
    m_cancel->hide();
    statusBar->addWidget(m_status, 1);
    statusBar->addWidget(m_progressBar);
    statusBar->addWidget(m_cancel);

    auto* root = new QVBoxLayout(this);
    root->addLayout(bar);
    root->addWidget(m_scroll, 1);
    root->addLayout(statusBar);

    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(100);
    connect(m_progressTimer, &QTimer::timeout, this, &ReportPreview::refreshProgress);

    connect(first, &QToolButton::clicked, this, &ReportPreview::Cmd_First_Click);
    connect(prev, &QToolButton::clicked, this, &ReportPreview::Cmd_Prev_Click);
    connect(next, &QToolButton::clicked, this, &ReportPreview::Cmd_Next_Click);
    connect(last, &QToolButton::clicked, this, &ReportPreview::Cmd_Last_Click);
    connect(m_print, &QToolButton::clicked, this, &ReportPreview::Cmd_Print_Click);
    connect(m_pdf, &QToolButton::clicked, this, &ReportPreview::Cmd_Pdf_Click);
    connect(m_cancel, &QToolButton::clicked, this, &ReportPreview::Cmd_Annulla_Click);
    connect(closeButton, &QToolButton::clicked, this, &QWidget::close);
    connect(m_zoomCombo, &QComboBox::activated, this, &ReportPreview::ComboZoom_Click);
    placeOnScreen();
    refresh();
}

void ReportPreview::setPreparing(std::shared_ptr<const TaskProgress> progress)
{
    m_preparing = true;
    m_progress = std::move(progress);
    m_page = 0;
    m_status->setText(kPreparing);
    m_progressBar->setRange(0, 0); // busy: the number of pages is not known yet
    m_progressBar->show();
    m_progressTimer->start();
    refresh();
}

void ReportPreview::setLayout(std::shared_ptr<const ReportLayout> layout)
{
    m_layout = std::move(layout);
    m_preparing = false;
    if (m_layout) {
        setWindowTitle(m_layout->caption.isEmpty() ? m_layout->report : m_layout->caption);
        // Once the zoom has been picked in the combo, later layouts keep it; until then each one
        // is fitted to the window's width.
        if (!m_zoomChosen)
            setZoom(fittingZoom(m_layout->pageWidth));
    }
    m_page = 0;
    // While a write is running its progress stays shown.
    if (!m_write) {
        m_progress.reset();
        m_progressTimer->stop();
        m_progressBar->hide();
        m_status->clear();
    }
    refresh();
}

const ReportLayout& ReportPreview::reportLayout() const
{
    waitFor([this] { return !m_preparing; });
    return m_layout ? *m_layout : emptyLayout();
}

void ReportPreview::showPage(int page)
{
    const int pages = m_layout ? m_layout->pageCount() : 0;
    // Keeps the page in range: with 5 pages a request for 7 gives 4, and with none every request
    // gives 0.
    m_page = std::clamp(page, 0, std::max(0, pages - 1));
    refresh();
}

void ReportPreview::setZoom(int percent)
{
    m_zoom = std::clamp(percent, 10, 400);
    int index = m_zoomCombo->findData(m_zoom);
    // A zoom not in the list is inserted in ascending order: 87 stops the scan at 100, index 2,
    // and goes in before it.
    if (index < 0) {
        index = 0;
        while (index < m_zoomCombo->count() && m_zoomCombo->itemData(index).toInt() < m_zoom)
            ++index;
        m_zoomCombo->insertItem(index, QStringLiteral("%1%").arg(m_zoom), m_zoom);
    }
    m_zoomCombo->setCurrentIndex(index);
    refresh();
}

int ReportPreview::fittingZoom(double pageWidthMm) const
{
    // The page, with a little room around it and beside the vertical scroll bar, at most
    // at its printed size.
    const int viewport = m_scroll->viewport()->width() > 200 ? m_scroll->viewport()->width() : width() - 40;
    const int room = viewport - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 16;
    // An A4 page of 210 mm is about 793.7 pixels at 100%, so 700 pixels of room give a zoom of 88.
    const double pageAt100 = pageWidthMm * 96.0 / 25.4;
    return std::clamp(int(room / pageAt100 * 100), 25, 100);
}

void ReportPreview::placeOnScreen()
{
    // As tall as a page wants and as wide as the whole width of a portrait page needs,
    // then fitted within the screen the program is on, frame included, and centred on it.
    const QWidget* active = QApplication::activeWindow();
    // Moves to the active window's screen first, so the sizing below fits that screen.
    if (active && active != this && active->screen())
        setScreen(active->screen());
    resize(960, 1000);
    ui::placeOnScreen(this);
}

QString ReportPreview::suggestedPdfPath() const
{
    // The documents folder where the system has one, else the home folder (never the
    // program's working folder).
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QString title = windowTitle().trimmed();
    // The layout's caption, or report name, wins over the window title.
    if (m_layout)
        title = (m_layout->caption.isEmpty() ? m_layout->report : m_layout->caption).trimmed();
    // Characters that a file name cannot hold on some systems become blanks.
    for (QChar& c : title)
        if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 32)
            c = u' ';
    // Collapses the blanks left by replaced characters and trims: "A: B" becomes "A  B", then "A
    // B".
    title = title.simplified();
    if (title.isEmpty())
        title = QStringLiteral("Stampa");
    return QDir(folder).filePath(title + QStringLiteral(".pdf"));
}

void ReportPreview::enableCommands()
{
    const bool ready = !m_preparing && m_layout;
    for (QToolButton* b : m_pageButtons)
        b->setEnabled(ready);
    // One write at a time: print and PDF stay off while one is running.
    m_print->setEnabled(ready && !m_write);
    m_pdf->setEnabled(ready && !m_write);
}

void ReportPreview::refresh()
{
    enableCommands();
    if (m_preparing || !m_layout) {
        refreshProgress();
        m_pageView->setPixmap(QPixmap());
        m_pageView->setText(m_preparing ? kPreparing : QString());
        m_scroll->setWidgetResizable(true); // the text in the middle of the page area
        return;
    }
    const ReportLayout& layout = *m_layout;
    const int pages = layout.pageCount();
    // A layout with no pages reads "Pagina 0 di 0".
    m_pageLabel->setText(QStringLiteral("Pagina %1 di %2").arg(pages ? m_page + 1 : 0).arg(pages));
    // The screen shows the page at its printed size (96 pixels to the inch) times the zoom.
    const double pixelsPerMm = 96.0 / 25.4 * m_zoom / 100.0;
    QImage image(int(layout.pageWidth * pixelsPerMm), int(layout.pageHeight * pixelsPerMm), QImage::Format_RGB32);
    image.fill(Qt::white);
    // A page too large for the memory left has no image to draw on.
    QPainter painter;
    bool drawn = painter.begin(&image);
    if (drawn) {
        renderPage(painter, layout, m_page, pixelsPerMm);
        drawn = painter.end();
    }
    if (!drawn) {
        m_pageView->setPixmap(QPixmap());
        m_pageView->setText(QStringLiteral("Impossibile mostrare la pagina: memoria insufficiente."));
        m_scroll->setWidgetResizable(true);
        return;
    }
    // Not resizable, so the scroll area scrolls over the page at its full size.
    m_scroll->setWidgetResizable(false);
    m_pageView->setPixmap(QPixmap::fromImage(image));
    m_pageView->resize(image.size());
}

void ReportPreview::refreshProgress()
{
    if (!m_progress)
        return;
    const int done = m_progress->done.load();
    // While preparing, the number of pages is unknown, so only the pages done so far are shown.
    if (m_preparing && !m_write) {
        m_pageLabel->setText(QStringLiteral("Pagine preparate: %1").arg(done));
        return;
    }
    const int total = m_progress->total.load();
    // A total of 0 leaves the bar as it was; the value never exceeds the total.
    if (total > 0) {
        m_progressBar->setRange(0, total);
        m_progressBar->setValue(std::min(done, total));
    }
}

void ReportPreview::startSaveAsPdf(const QString& path)
{
    auto job = std::make_shared<WriteJob>();
    job->path = path;
    startWrite(std::move(job));
}

bool ReportPreview::saveAsPdf(const QString& path)
{
    // Waits for any preparation and any running write, so the startWrite below is not turned away.
    waitFor([this] { return !m_preparing && !m_write; });
    auto job = std::make_shared<WriteJob>();
    job->path = path;
    startWrite(job);
    waitFor([job] { return job->finished; });
    // False both on an error and on a cancel.
    return job->error.isEmpty() && !job->cancelled;
}

void ReportPreview::startPrint(std::unique_ptr<QPrinter> printer)
{
    // A print to a file holds the members' data as a saved PDF does: the file is private
    // before the printer writes into it (it keeps the mode of the file it truncates).
    if (const QString file = printer->outputFileName(); !file.isEmpty()) {
        if (QFileInfo::exists(file))
            QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        else
            files::createPrivate(file);
    }
    auto job = std::make_shared<WriteJob>();
    job->printer = std::move(printer);
    startWrite(std::move(job));
}

void ReportPreview::startWrite(std::shared_ptr<WriteJob> job)
{
    // A busy window drops the job without a word.
    if (m_preparing || m_write)
        return;
    // An empty layout stands in when none is loaded, so the worker always has one to read.
    job->layout = m_layout ? m_layout : std::make_shared<const ReportLayout>();
    m_write = job;
    // Points at the job's counters while sharing ownership of the whole job, so they live as long
    // as either holder.
    m_progress = std::shared_ptr<const TaskProgress>(job, &job->progress);
    m_status->setText(job->printer ? QStringLiteral("Stampa in corso...") : QStringLiteral("Salvataggio del PDF in corso..."));
    // At least 1, so a layout of no pages still gives the bar a valid range.
    m_progressBar->setRange(0, std::max(1, job->layout->pageCount()));
    m_progressBar->setValue(0);
    m_progressBar->show();
    m_cancel->show();
    m_progressTimer->start();
    enableCommands();

    // Becomes null if the window is deleted before the worker ends, and then writeEnded is
    // skipped.
    QPointer<ReportPreview> self(this);
    runInBackground(
        [job] {
            try {
                if (job->printer)
                    printLayout(*job->layout, *job->printer, &job->progress);
                else
                    writePdf(*job->layout, job->path, &job->progress);
            } catch (const TaskCancelled&) {
                // A cancel is noted as such; any other exception is left to propagate out of the
                // worker.
                job->cancelled = true;
            }
        },
        [self, job](const std::exception_ptr& failure) {
            // Whatever the cause, a failure is said and the job never counts as done.
            if (failure)
                job->error = describeFailure(failure, job->printer ? QStringLiteral("Impossibile completare la stampa")
                                                                   : QStringLiteral("Impossibile salvare il PDF"));
            // Set before writeEnded, so the wait in saveAsPdf ends too.
            job->finished = true;
            job->printer.reset();
            if (self)
                self->writeEnded(job);
            // The message is shown even when the window is already gone.
            if (!job->error.isEmpty())
                MsgBox(job->error, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("ATTENZIONE"));
        });
}

void ReportPreview::writeEnded(const std::shared_ptr<WriteJob>& job)
{
    // A job that is no longer the current one changes nothing.
    if (m_write != job)
        return;
    m_write.reset();
    m_progress.reset();
    m_progressTimer->stop();
    m_progressBar->hide();
    m_cancel->hide();
    // A print job has no path.
    const bool print = job->path.isEmpty();
    if (job->cancelled)
        m_status->setText(QStringLiteral("Operazione annullata."));
    else if (!job->error.isEmpty())
        m_status->setText(print ? QStringLiteral("Stampa non riuscita.") : QStringLiteral("PDF non salvato."));
    else
        m_status->setText(print ? QStringLiteral("Stampa inviata.")
                                : QStringLiteral("PDF salvato in %1").arg(QDir::toNativeSeparators(job->path)));
    m_status->setToolTip(m_status->text());
    enableCommands();
    Q_EMIT writeFinished(job->error.isEmpty() && !job->cancelled);
}

void ReportPreview::Cmd_First_Click() { showPage(0); }
// showPage clamps, so Prev on the first page and Next on the last one stay where they are.
void ReportPreview::Cmd_Prev_Click() { showPage(m_page - 1); }
void ReportPreview::Cmd_Next_Click() { showPage(m_page + 1); }
void ReportPreview::Cmd_Last_Click() { showPage(m_layout ? m_layout->pageCount() - 1 : 0); }

void ReportPreview::ComboZoom_Click()
{
    // Keeps setLayout from fitting the zoom again for later layouts.
    m_zoomChosen = true;
    setZoom(m_zoomCombo->currentData().toInt());
}

void ReportPreview::Cmd_Annulla_Click()
{
    // Only raises the flag; the worker stops when it next checks its progress.
    if (m_write)
        m_write->progress.cancelled = true;
}

void ReportPreview::Cmd_Print_Click()
{
    if (m_preparing || m_write || !m_layout)
        return;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Without a printer the dialog can only print to a file: it proposes the file that
    // "Salva come PDF" would, not one in the program's working folder.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        printer->setOutputFileName(suggestedPdfPath());
    QPrintDialog dialog(printer.get(), this);
    // Pages can be chosen from 1 to the layout's count, at least 1.
    dialog.setMinMax(1, std::max(1, m_layout->pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The printer passes to the job, which keeps it until the write has ended.
    startPrint(std::move(printer));
}

void ReportPreview::Cmd_Pdf_Click()
{
    if (m_preparing || m_write || !m_layout)
        return;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salva come PDF"), suggestedPdfPath(),
                                                      QStringLiteral("Documenti PDF (*.pdf)"));
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty())
        startSaveAsPdf(path);
}

} // namespace vb::reports
