/*
 * Shows member lists chosen by radio options in a table, prints member reports and writes
 * spreadsheet exports. Each list option reads its inputs from the boxes on the left and queues a
 * query on m_jobs. The callable the job returns fills List1 through m_lines and sets the caption
 * above it. Prints and exports go through markAndShow and runExport, which queue their marks or
 * file writing on the same m_jobs, so they run after the lists asked for before. Clicks on the two
 * date boxes open one shared calendar through the event filter, with two flags recording which box
 * it fills. Frame1 holds the extra print and export buttons that Option5 reveals.
 */
#include "members/lists/ui/FormVisualizzaStampa.h"

#include "core/Clock.h"
#include "core/Format.h"
#include "core/MessageService.h"
#include "core/Parse.h"
#include "members/lists/Exports.h"
#include "members/lists/ListLine.h"
#include "members/lists/MemberLists.h"
#include "members/lists/ReportSelections.h"
#include "members/lists/ui/ListLinesModel.h"
#include "reports/engine/ReportShow.h"
#include "ui/ArchiveJobs.h"
#include "ui/WindowHelpers.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vb {
namespace {

const QString kAttenzione = QStringLiteral("ATTENZIONE");
const QString kFeeListInfo =
    QStringLiteral("Soci Iscritti nell'anno indicato. Cambiare l'anno per visualizzare altri risultati");
// These two notes fill the birthday report's note labels; the list caption in Option6_Click
// repeats the same words.
const QString kBirthdayNote = QStringLiteral("Il periodo di selezione è da inizio e fine mese.");
const QString kBirthdayNote2 = QStringLiteral(
    "Attenzione: l'estrazione è riferita solo ai soci che hanno effettuato almeno un rinnovo tessera negli "
    "ultimi due anni.");

// An option button cleared by code, so that pressing it again runs its list again.
void deselect(QRadioButton* option)
{
    // An auto-exclusive radio button that is checked cannot be unchecked by setChecked(false).
    // Exclusivity is turned off for the change and back on afterwards, so the options stay
    // mutually exclusive.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

} // namespace

FormVisualizzaStampa::FormVisualizzaStampa(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Visualizza/Stampa"));

    // named works on the plain QWidget pointer, so each typed helper keeps its own pointer and
    // calls named only to set the name and tooltip. An empty tip leaves the tooltip unset.
    auto named = [](QWidget* w, const char* name, const QString& tip = QString()) {
        w->setObjectName(QString::fromLatin1(name));
        if (!tip.isEmpty())
            w->setToolTip(tip);
        return w;
    };
    auto option = [&](const char* name, const QString& caption, const QString& tip) {
        auto* b = new QRadioButton(caption, this);
        named(b, name, tip);
        return b;
    };
    // Unlike the other helpers, button takes its parent, so the print buttons can be created
    // inside Frame1.
    auto button = [&](QWidget* owner, const char* name, const QString& caption, const QString& tip = QString()) {
        auto* b = new QPushButton(caption, owner);
        named(b, name, tip);
        return b;
    };
    auto label = [&](const char* name, const QString& caption) {
        auto* l = new QLabel(caption, this);
        named(l, name);
        return l;
    };

    Option1 = option("Option1", QStringLiteral("Soci iscritti anno:"), QStringLiteral("Visualizza eleconco completo soci "));
    TextAnno = new QLineEdit(this);
    named(TextAnno, "TextAnno");
    TextAnno->setMaximumWidth(70);
    Option2 = option("Option2", QStringLiteral("Iscrizioni nel periodo"), QStringLiteral("Visualizza/Stampa risultato ricerca"));
    auto* Label1 = label("Label1", QStringLiteral("Dal:"));
    TextDataDal = new QLineEdit(this);
    named(TextDataDal, "TextDataDal", QStringLiteral("Data di inizio ricerca"));
    auto* Label2 = label("Label2", QStringLiteral("Al:"));
    TextDataAl = new QLineEdit(this);
    named(TextDataAl, "TextDataAl", QStringLiteral("Data fine ricerca"));
    Calendar1 = new QCalendarWidget(this);
    named(Calendar1, "Calendar1");
    Calendar1->setVisible(false);
    Option3 = option("Option3", QStringLiteral("Elenco Soci iscritti"), QStringLiteral("Visualizza elenco soci iscritti nell'anno"));
    Option5 = option("Option5", QStringLiteral("Visualizza stampa soci, ecc."), QStringLiteral("Attiva opzioni di stampa e visualizzazione"));
    Option6 = option("Option6", QStringLiteral("Compleanno Soci"), QStringLiteral("Visualizza Soci che compiono gli anni"));
    auto* Label5 = label("Label5", QStringLiteral("Dal mese:"));
    Combo1 = new QComboBox(this);
    named(Combo1, "Combo1", QStringLiteral("Mese compleanno start"));
    auto* Label4 = label("Label4", QStringLiteral("Al mese:"));
    Combo2 = new QComboBox(this);
    named(Combo2, "Combo2", QStringLiteral("Mese compleanno end"));
    // Both month pickers list the month names in order and start with no choice. Option6_Click
    // turns index 0 into month 1.
    for (QComboBox* c : {Combo1, Combo2}) {
        c->addItems(fmt::monthNames());
        c->setCurrentIndex(-1);
    }

    Label3 = label("Label3", QString());
    Label3->setWordWrap(true);
    // The list's columns, parted by tabs, under the headings of its heading line.
    List1 = new QTableView(this);
    named(List1, "List1");
    m_lines = new lists::ListLinesModel(this);
    List1->setModel(m_lines);
    List1->verticalHeader()->hide();
    List1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row gets the same fixed height: one line of text plus 4 pixels.
    List1->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    List1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    List1->horizontalHeader()->setStretchLastSection(true);
    List1->setShowGrid(false);
    List1->setWordWrap(false);
    List1->setSelectionBehavior(QAbstractItemView::SelectRows);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setMinimumSize(560, 360);

    Line4 = new QFrame(this);
    named(Line4, "Line4");
    Line4->setFrameShape(QFrame::HLine);
    LabelTotaleEuro = label("LabelTotaleEuro", QStringLiteral("Totale €"));
    Text_TotaleEuro = new QLineEdit(this);
    named(Text_TotaleEuro, "Text_TotaleEuro");
    Text_TotaleEuro->setReadOnly(true);
    Text_TotaleEuro->setAlignment(Qt::AlignRight);
    Text_TotaleEuro->setMaximumWidth(140);
    // The total row starts hidden; only Option1's fee list shows it.
    setTotalVisible(false);

    Stampa = button(this, "Stampa", QStringLiteral("Stampa"));
    // Stampa and ExportExcel stay disabled until Option1 has shown a fee list. Nothing in this
    // window disables them again.
    Stampa->setEnabled(false);
    ExportExcel = button(this, "ExportExcel", QStringLiteral("Export in EXCELL"));
    ExportExcel->setEnabled(false);
    auto* Cmd_Exit = button(this, "Cmd_Exit", QStringLiteral("Exit"));
    auto* CommandButton1 = button(this, "CommandButton1", QStringLiteral("Esci"));
    ProgressBar1 = new QProgressBar(this);
    named(ProgressBar1, "ProgressBar1");
    ProgressBar1->setVisible(false);
    m_jobs = new ArchiveJobs(this, ProgressBar1);

    Frame1 = new QGroupBox(QStringLiteral("Opzioni di stampa"), this);
    named(Frame1, "Frame1");
    auto* ComStampaSoci = button(Frame1, "ComStampaSoci", QStringLiteral("Visualizza.e stampa soci in regola"),
                                 QStringLiteral("Stampa Soci in regola con i versamenti"));
    auto* CmdSociDecaduti = button(Frame1, "CmdSociDecaduti", QStringLiteral("Visualizza.e stampa soci morosi"),
                                   QStringLiteral("Stampa etichette soci"));
    auto* ComExpTXT = button(Frame1, "ComExpTXT", QStringLiteral("E-mail Soci in formato Excell"),
                             QStringLiteral("Esporta e-mail in formato XLS"));
    auto* ComExitFrame = button(Frame1, "ComExitFrame", QStringLiteral("Exit"));
    auto* frameLayout = new QVBoxLayout(Frame1);
    for (QPushButton* b : {ComStampaSoci, CmdSociDecaduti, ComExpTXT, ComExitFrame})
        frameLayout->addWidget(b);
    // Frame1 stays hidden until Option5 is clicked. Its Exit button, a later list option or a
    // mouse release that reaches the window itself hides it again.
    Frame1->setVisible(false);

    // Selections on the left, the list on the right, buttons below.
    auto* choices = new QGridLayout;
    // The row++ on the last widget of each row moves on to the next row. The stretch on the row
    // after the last keeps the choices packed at the top.
    int row = 0;
    choices->addWidget(Option1, row, 0, 1, 2);
    choices->addWidget(TextAnno, row++, 2, 1, 2);
    choices->addWidget(Option2, row++, 0, 1, 4);
    choices->addWidget(Label1, row, 0);
    choices->addWidget(TextDataDal, row, 1);
    choices->addWidget(Label2, row, 2);
    choices->addWidget(TextDataAl, row++, 3);
    choices->addWidget(Calendar1, row++, 0, 1, 4);
    choices->addWidget(Option3, row++, 0, 1, 4);
    choices->addWidget(Option5, row++, 0, 1, 4);
    choices->addWidget(Option6, row++, 0, 1, 4);
    choices->addWidget(Label5, row, 0);
    choices->addWidget(Combo1, row++, 1, 1, 3);
    choices->addWidget(Label4, row, 0);
    choices->addWidget(Combo2, row++, 1, 1, 3);
    choices->addWidget(Frame1, row++, 0, 1, 4);
    choices->setRowStretch(row, 1);

    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    totalRow->addWidget(LabelTotaleEuro);
    totalRow->addWidget(Text_TotaleEuro);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(Label3);
    listColumn->addWidget(List1, 1);
    listColumn->addWidget(Line4);
    listColumn->addLayout(totalRow);

    auto* top = new QHBoxLayout;
    top->addLayout(choices);
    // Only the list column takes extra width, so widening the window widens List1.
    top->addLayout(listColumn, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ProgressBar1, 1);
    buttons->addStretch();
    for (QPushButton* b : {Stampa, ExportExcel, Cmd_Exit, CommandButton1})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    connect(Option1, &QRadioButton::clicked, this, &FormVisualizzaStampa::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &FormVisualizzaStampa::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &FormVisualizzaStampa::Option3_Click);
    connect(Option5, &QRadioButton::clicked, this, &FormVisualizzaStampa::Option5_Click);
    connect(Option6, &QRadioButton::clicked, this, &FormVisualizzaStampa::Option6_Click);
    connect(Stampa, &QPushButton::clicked, this, &FormVisualizzaStampa::Stampa_Click);
    connect(ExportExcel, &QPushButton::clicked, this, &FormVisualizzaStampa::ExportExcel_Click);
    connect(Cmd_Exit, &QPushButton::clicked, this, &QWidget::close);
    connect(ComStampaSoci, &QPushButton::clicked, this, &FormVisualizzaStampa::ComStampaSoci_Click);
    connect(CmdSociDecaduti, &QPushButton::clicked, this, &FormVisualizzaStampa::CmdSociDecaduti_Click);
    connect(ComExpTXT, &QPushButton::clicked, this, &FormVisualizzaStampa::ComExpTXT_Click);
    connect(ComExitFrame, &QPushButton::clicked, this, &FormVisualizzaStampa::ComExitFrame_Click);
    // Changing either month unchecks Option6. The list already shown stays until the option is
    // pressed again.
    connect(Combo1, &QComboBox::activated, this, &FormVisualizzaStampa::Combo_Click);
    connect(Combo2, &QComboBox::activated, this, &FormVisualizzaStampa::Combo_Click);
    connect(Calendar1, &QCalendarWidget::clicked, this, &FormVisualizzaStampa::Calendar1_Click);
    // QLineEdit has no click signal, so the window watches mouse releases on the two date boxes
    // through eventFilter.
    TextDataDal->installEventFilter(this);
    TextDataAl->installEventFilter(this);
    resize(1000, 620);
}

FormVisualizzaStampa::~FormVisualizzaStampa() = default;

void FormVisualizzaStampa::waitForJobs() const { m_jobs->waitUntilIdle(); }

QStringList FormVisualizzaStampa::listLines() const { return m_lines->lines(); }

void FormVisualizzaStampa::Form_Load()
{
    ProgressBar1->setVisible(false);
    // TextAnno starts on the current year, so the year-based options work without typing.
    TextAnno->setText(QString::number(today().year()));
    Calendar1->setSelectedDate(today());
    attempt([this] {
        openArchive();
        m_jobs->setArchive(archiveSettings());
    });
}

bool FormVisualizzaStampa::Form_Unload()
{
    m_jobs->stop();
    return true;
}

bool FormVisualizzaStampa::eventFilter(QObject* watched, QEvent* event)
{
    // Only a mouse release counts as a click. The event is then handed to Form::eventFilter rather
    // than consumed here.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == TextDataDal)
            TextDataDal_Click();
        else if (watched == TextDataAl)
            TextDataAl_Click();
    }
    return Form::eventFilter(watched, event);
}

void FormVisualizzaStampa::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the child widgets hides the print frame.
    Frame1->setVisible(false);
    Form::mouseReleaseEvent(event);
}

std::optional<int> FormVisualizzaStampa::yearOrWarn()
{
    // parseYear decides what counts as a year; the warning shows the current year as a sample.
    const auto year = lists::parseYear(TextAnno->text());
    if (!year)
        warn(QStringLiteral("Anno non valido! Indicare l'anno in cifre (es. %1). ").arg(today().year()));
    return year;
}

void FormVisualizzaStampa::showList(const QString& header, const QStringList& lines)
{
    // Widths are measured only after the model holds the new lines.
    m_lines->setLines(header, lines);
    // Each column as wide as its widest text, the heading's included.
    const QList<int> widths = m_lines->columnWidths(List1->fontMetrics(), List1->horizontalHeader()->fontMetrics());
    for (int c = 0; c < widths.size(); ++c)
        List1->setColumnWidth(c, widths[c] + 16);
}

void FormVisualizzaStampa::setTotalVisible(bool visible)
{
    Text_TotaleEuro->setVisible(visible);
    LabelTotaleEuro->setVisible(visible);
    Line4->setVisible(visible);
}

void FormVisualizzaStampa::Option1_Click()
{
    // The year is read on the window when the option is pressed and captured by value into the
    // job.
    const auto year = yearOrWarn();
    if (!year)
        return;
    m_jobs->run([year = *year, this](db::Database& db) -> ArchiveJobs::Show {
        auto list = lists::feeList(db, year);
        // The list is moved into the returned callable, which updates the window. It records
        // m_listedYear so that ExportExcel writes the year on show, enables printing and export,
        // and shows the total as fmt::money formats it.
        return [this, year, list = std::move(list)] {
            Label3->setText(kFeeListInfo);
            Frame1->setVisible(false);
            showList(list.header, list.lines);
            m_listedYear = year;
            Stampa->setEnabled(true);
            ExportExcel->setEnabled(true);
            setTotalVisible(true);
            Text_TotaleEuro->setText(fmt::money(list.total));
        };
    });
}

void FormVisualizzaStampa::Option2_Click()
{
    // The total is hidden before the dates are checked, so it is gone even when the click returns
    // early.
    Text_TotaleEuro->setVisible(false);
    LabelTotaleEuro->setVisible(false);
    Frame1->setVisible(false);
    // With either date empty the click returns with no message and the option left checked.
    if (TextDataDal->text().isEmpty() || TextDataAl->text().isEmpty())
        return;
    const auto from = parse::date(TextDataDal->text());
    const auto to = parse::date(TextDataAl->text());
    if (!from || !to) {
        warn(QStringLiteral("Data non valida! Indicare le date del periodo nella forma gg/mm/aaaa. "));
        // The option is unchecked so that pressing it again after correcting the dates runs the
        // list.
        deselect(Option2);
        return;
    }
    m_jobs->run([from = *from, to = *to, this](db::Database& db) -> ArchiveJobs::Show {
        auto list = lists::enrolmentList(db, from, to);
        return [this, list = std::move(list)] {
            Label3->setText(QStringLiteral("Elenco nominativi iscritti nel periodo indicato. Cambiare il periodo per "
                                           "visualizzare altri risultati"));
            showList(list.header, list.lines);
        };
    });
}

void FormVisualizzaStampa::Option3_Click()
{
    const auto year = yearOrWarn();
    if (!year)
        return;
    m_jobs->run([year = *year, this](db::Database& db) -> ArchiveJobs::Show {
        // Unlike Option1, this leaves the total, Frame1, the buttons and m_listedYear as they are.
        auto list = lists::refillStampaSoci(db, year);
        return [this, list = std::move(list)] {
            Label3->setText(kFeeListInfo);
            showList(list.header, list.lines);
        };
    });
}

void FormVisualizzaStampa::Option5_Click()
{
    // Option5 shows no list. It empties the table and caption and reveals the frame whose buttons
    // do the work.
    Frame1->setVisible(true);
    Label3->setText(QString());
    setTotalVisible(false);
    m_lines->setLines(QString(), {});
}

void FormVisualizzaStampa::Option6_Click()
{
    // An index below 0 means no month has been chosen in that picker.
    if (Combo1->currentIndex() < 0 || Combo2->currentIndex() < 0) {
        warn(QStringLiteral("Selezionare il mese di inizio e il mese di fine del periodo! "));
        deselect(Option6);
        return;
    }
    // A month number is the picker index plus 1: the third name, index 2, becomes month 3. from
    // may be later than to; both go to birthdayList as they are.
    const int from = Combo1->currentIndex() + 1;
    const int to = Combo2->currentIndex() + 1;
    // today() is captured when the option is pressed and passed to birthdayList with the two
    // months.
    m_jobs->run([from, to, day = today(), this](db::Database& db) -> ArchiveJobs::Show {
        auto list = lists::birthdayList(db, from, to, day);
        return [this, list = std::move(list)] {
            Label3->setText(QStringLiteral("Il periodo di selezione è da inizio e fine mese. Attenzione: "
                                           "l'estrazione è riferita solo ai soci che hanno effettuato almeno un "
                                           "rinnovo tessera negli ultimi due anni"));
            showList(list.header, list.lines);
        };
    });
}

void FormVisualizzaStampa::showMembersReport(const QString& report, const QHash<QString, QString>& labels,
                                             const QStringList& hidden)
{
    // The heading is read from the archive each time a report is shown, not kept from Form_Load.
    reports::ShowOptions options;
    options.logoPath = archiveSettings().logo_conn;
    options.headingLabel = QStringLiteral("LabelIntestazione");
    options.heading = LoadIntestazione(archive());
    options.labels = labels;
    options.hiddenControls = hidden;
    reports::showReport(report, options);
}

void FormVisualizzaStampa::Stampa_Click()
{
    // Only Option1, Option3 and Option6 lead to a report below. With Option2 or Option5 checked,
    // no message is shown and no report either.
    if (!Option1->isChecked() && !Option2->isChecked() && !Option3->isChecked() && !Option5->isChecked()
        && !Option6->isChecked()) {
        MsgBox(QStringLiteral("Selezionare prima un'opzione e poi premere il pulsante di Stampa! "), MsgButtons::Ok,
               MsgIcon::Information, kAttenzione);
        return;
    }
    // Option1 prints the same report as ComStampaSoci: the members marked for the year now in
    // TextAnno.
    if (Option1->isChecked()) {
        const auto year = yearOrWarn();
        if (year)
            markAndShow([year = *year](db::Database& db) { lists::markSociEffettivi(db, year); },
                        QStringLiteral("StampaSociEffettivi"));
    } else if (Option3->isChecked()) {
        // Option3's report needs no mark before it.
        markAndShow(nullptr, QStringLiteral("StampaSoci"));
    } else if (Option6->isChecked()) {
        // The birthday report gets both month names and both notes through its labels.
        markAndShow(nullptr, QStringLiteral("ReportCompleanni"),
                    {{QStringLiteral("Label15"), Combo1->currentText()},
                     {QStringLiteral("Label16"), Combo2->currentText()},
                     {QStringLiteral("LabelNote"), kBirthdayNote},
                     {QStringLiteral("LabelNote2"), kBirthdayNote2}});
    }
}

void FormVisualizzaStampa::markAndShow(std::function<void(db::Database&)> mark, const QString& report,
                                       const QHash<QString, QString>& labels, const QStringList& hidden, bool runBar)
{
    // After the lists and marks asked for before, which the report reads.
    m_jobs->run([mark = std::move(mark), report, labels, hidden, runBar, this](db::Database& db) -> ArchiveJobs::Show {
        // mark runs inside the job with the job's database; a null mark goes straight to the
        // report.
        if (mark)
            mark(db);
        return [report, labels, hidden, runBar, this] {
            // attempt covers both the bar and the report. With runBar false the report is shown at
            // once.
            attempt([&] {
                if (runBar)
                    RunProgressBar(ProgressBar1);
                showMembersReport(report, labels, hidden);
            });
        };
    });
}

void FormVisualizzaStampa::ComStampaSoci_Click()
{
    const auto year = yearOrWarn();
    if (!year)
        return;
    markAndShow([year = *year](db::Database& db) { lists::markSociEffettivi(db, year); },
                QStringLiteral("StampaSociEffettivi"));
}

void FormVisualizzaStampa::CmdSociDecaduti_Click()
{
    const auto year = yearOrWarn();
    if (!year)
        return;
    // The caption joins the year in TextAnno with today's date as fmt::date writes it.
    const QString caption = QStringLiteral("Versamenti non effettuati nell'anno ") + QString::number(*year)
        + QStringLiteral(" aggiornato al: ") + fmt::date(today());
    // This report hides seven named controls and skips the progress bar.
    markAndShow([year = *year](db::Database& db) { lists::markSociDecaduti(db, year); },
                QStringLiteral("StampaSociDecaduti"), {{QStringLiteral("Label10"), caption}},
                {QStringLiteral("Label5"), QStringLiteral("Label6"), QStringLiteral("txtIndata"),
                 QStringLiteral("txtQuotaVers2"), QStringLiteral("Line4"), QStringLiteral("Label8"),
                 QStringLiteral("Function1")},
                false);
}

void FormVisualizzaStampa::exportDone(const QString& path, int rows)
{
    // Zero rows is reported as a warning instead of the completion message.
    if (rows == 0) {
        warn(QStringLiteral("Nessun nominativo da esportare per l'anno indicato. "));
        return;
    }
    MsgBox(QStringLiteral("Esportazione completata. Il file è stato salvato in: ") + path, MsgButtons::Ok,
           MsgIcon::Information, QStringLiteral("INFORMAZIONI"));
}

void FormVisualizzaStampa::runExport(std::function<lists::ExportResult(db::Database&)> write)
{
    // The query and the file run on the worker, after the lists and marks asked for before.
    m_jobs->run([write = std::move(write), this](db::Database& db) -> ArchiveJobs::Show {
        // An Error thrown by write is caught inside the job and turned into a warning callable.
        // Its description is copied out because the exception object no longer exists when the
        // callable runs.
        try {
            const lists::ExportResult result = write(db);
            return [result, this] { exportDone(result.path, result.rows); };
        } catch (const Error& e) {
            return [cause = e.description()] { warn(QStringLiteral("Esportazione non riuscita. ") + cause); };
        }
    });
}

void FormVisualizzaStampa::ExportExcel_Click()
{
    // Without a fee list shown by Option1 there is no year to export, so the click does nothing.
    if (!m_listedYear)
        return;
    // The folder and the date are read when the button is pressed and passed into the job by
    // value.
    runExport([year = *m_listedYear, folder = lists::desktopFolder(), day = today()](db::Database& db) {
        return lists::exportFeePayers(db, year, folder, day);
    });
}

void FormVisualizzaStampa::ComExpTXT_Click()
{
    const auto year = yearOrWarn();
    if (!year)
        return;
    runExport([year = *year, folder = lists::desktopFolder(), day = today()](db::Database& db) {
        return lists::exportMailingList(db, year, folder, day);
    });
}

void FormVisualizzaStampa::Combo_Click() { deselect(Option6); }

void FormVisualizzaStampa::TextDataDal_Click()
{
    // A first click opens the calendar for this box. A second click while the box is still waiting
    // clears the box instead.
    if (!m_calendarForDal) {
        m_calendarForDal = true;
        Calendar1->setVisible(true);
    } else {
        TextDataDal->clear();
    }
    // Any click on a date box unchecks Option2, so the period list can be run again.
    deselect(Option2);
}

void FormVisualizzaStampa::TextDataAl_Click()
{
    if (!m_calendarForAl) {
        m_calendarForAl = true;
        // The Al box also moves the calendar back to today before opening it.
        Calendar1->setSelectedDate(today());
        Calendar1->setVisible(true);
    } else {
        TextDataAl->clear();
    }
    deselect(Option2);
}

void FormVisualizzaStampa::Calendar1_Click()
{
    const QString picked = fmt::date(Calendar1->selectedDate());
    // When both flags are set, Dal is filled first and the calendar closes, while the Al flag
    // stays set.
    if (m_calendarForDal) {
        TextDataDal->setText(picked);
        m_calendarForDal = false;
        Calendar1->setVisible(false);
    } else if (m_calendarForAl) {
        TextDataAl->setText(picked);
        m_calendarForAl = false;
        Calendar1->setVisible(false);
    }
}

void FormVisualizzaStampa::ComExitFrame_Click() { Frame1->setVisible(false); }

} // namespace vb
