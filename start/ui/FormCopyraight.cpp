/*
 * Runs the start-up: it opens and checks the archive, opens Connection1 on the database path, and
 * then takes one of two paths. Either it shows the stored heading and leaves after a delay, or,
 * when Cod_Int in the program settings asks for it, it shows entry boxes so the heading can be
 * typed in. Both paths end in handOver: Timer1 leads to FormPass, and the register button leads to
 * FormPass or FormAutorizzazioni. m_handingOver is set only by handOver and tells Form_Unload
 * whether closing this window ends the program.
 */
#include "start/ui/FormCopyraight.h"

#include "core/Cini.h"
#include "core/Intestazione.h"
#include "core/MessageService.h"
#include "core/ProgramEnvironment.h"
#include "core/Utenti.h"
#include "data/ArchiveCheck.h"
#include "data/DataEnvironment.h"
#include "ui/PlaceholderText.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowRegistry.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vb {
namespace {

// "1" asks for the heading; a missing key ("p") or any other text is a normal start.
bool isHeadingEntry(const QString& codInt)
{
    bool ok = false;
    // Parsed as a number, so " 1 " and "1.0" also ask for the heading, while "0" does not and "p"
    // fails to parse.
    const double value = codInt.trimmed().toDouble(&ok);
    return ok && value == 1.0;
}

} // namespace

FormCopyraight::FormCopyraight(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Vellumbra"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFixedHeight(140);

    auto label = [this](const QString& name, int pointSize, bool bold) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        QFont f = l->font();
        f.setPointSize(pointSize);
        f.setBold(bold);
        l->setFont(f);
        return l;
    };
    LabelTitolo = label(QStringLiteral("LabelTitolo"), 16, true);
    LabelIndirizzo = label(QStringLiteral("LabelIndirizzo"), 11, false);
    LabelCodFiscale = label(QStringLiteral("LabelCodFiscale"), 11, false);
    QLabel* version = label(QStringLiteral("LabelVersione"), 9, false);
    version->setText(QStringLiteral("Versione 04.20"));

    // Each entry box starts hidden and holds its own caption as text; showEntryBoxes makes them
    // visible only when the heading is to be typed.
    auto entry = [this](const QString& name, const QString& text, const QString& what) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(name);
        e->setToolTip(QStringLiteral("Prima di scrivere cancellare ") + what);
        e->setVisible(false);
        // The first keystroke replaces the text that names the box.
        ui::selectPlaceholderOnFocus(e, {text});
        return e;
    };
    Text_Titolo = entry(QStringLiteral("Text_Titolo"), QStringLiteral("Intestazione"), QStringLiteral("Intestazione"));
    Text_Indirizzo = entry(QStringLiteral("Text_Indirizzo"), QStringLiteral("Indirizzo"), QStringLiteral("Indirizzo"));
    Text_Num = entry(QStringLiteral("Text_Num"), QStringLiteral("Num"), QStringLiteral("Num"));
    Text_CAP = entry(QStringLiteral("Text_CAP"), QStringLiteral("CAP"), QStringLiteral("CAP"));
    Text_Citta = entry(QStringLiteral("Text_Citta"), QStringLiteral("Città"), QStringLiteral("Città"));
    Text_CodFiscale =
        entry(QStringLiteral("Text_CodFiscale"), QStringLiteral("Codice fiscale"), QStringLiteral("Codice fiscale"));

    ComRegIntestazione = new QPushButton(QStringLiteral("Registra aggiornamento intestazione"), this);
    ComRegIntestazione->setObjectName(QStringLiteral("ComRegIntestazione"));
    ComRegIntestazione->setVisible(false);
    connect(ComRegIntestazione, &QPushButton::clicked, this, &FormCopyraight::ComRegIntestazione_Click);

    // Single-shot: it fires once per start(), and only the normal start path starts it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &FormCopyraight::Timer1_Timer);

    auto* entries = new QGridLayout;
    entries->addWidget(Text_Titolo, 0, 0, 1, 4);
    entries->addWidget(Text_Indirizzo, 1, 0, 1, 3);
    entries->addWidget(Text_Num, 1, 3);
    entries->addWidget(Text_CAP, 2, 0);
    entries->addWidget(Text_Citta, 2, 1, 1, 3);
    entries->addWidget(Text_CodFiscale, 3, 0, 1, 4);
    entries->addWidget(ComRegIntestazione, 4, 0, 1, 4);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(Image1);
    layout->addWidget(LabelTitolo);
    layout->addWidget(LabelIndirizzo);
    layout->addWidget(LabelCodFiscale);
    layout->addLayout(entries);
    layout->addStretch();
    layout->addWidget(version);
    resize(520, 400);
}

FormCopyraight::~FormCopyraight() = default;

void FormCopyraight::Form_Load()
{
    attempt([this] {
        openArchive();
        // Before any window writes to it: the archive is checked whole and brought up
        // to date.
        data::checkArchiveAtStartup(archive());
        const Cini ini = Cini::programSettings();
        m_codInt = ini.GetValue(QStringLiteral("Cod_Int"), QStringLiteral("p"));
        data::DataEnvironment1::instance().Connection1().Open(archiveSettings().databasePath());

        // No timer is started on this path, so the window stays until ComRegIntestazione is used
        // or the window is closed.
        if (isHeadingEntry(m_codInt)) {
            showEntryBoxes();
            MsgBox(QStringLiteral("Compila i campi con i dati Intestazione,Indirizzo e Codice fiscale. Premi infine il "
                                  "pulsante registra intestazione per memorizzare."),
                   MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Aggiorna intestazione"));
        } else {
            const Intestazione h = readIntestazione(archive());
            LabelTitolo->setText(h.Intestazione);
            LabelIndirizzo->setText(indirizzoCompleto(h));
            LabelCodFiscale->setText(h.CodiceFiscale);
            // After 2500 ms Timer1_Timer hands over to FormPass.
            Timer1->start(2500);
        }
        // Heading entry lasts for one start.
        ini.SetValue(QStringLiteral("Cod_Int"), QStringLiteral("0"));
        loadLogo(Image1, archiveSettings().logo_conn);
    });
}

bool FormCopyraight::Form_Unload()
{
    // Stopped first so a pending hand-over can't fire while the window is closing.
    Timer1->stop();
    releaseArchive();
    // Closed by the user before handing over: there is nothing else to do.
    if (!m_handingOver)
        endProgram();
    return true;
}

void FormCopyraight::showEntryBoxes()
{
    for (QLineEdit* e : {Text_Titolo, Text_Indirizzo, Text_Num, Text_CAP, Text_Citta, Text_CodFiscale})
        e->setVisible(true);
    ComRegIntestazione->setVisible(true);
    // The heading labels stay empty while it is typed: they give their room to the boxes.
    for (QLabel* l : {LabelTitolo, LabelIndirizzo, LabelCodFiscale})
        l->setVisible(false);
}

void FormCopyraight::handOver(const QString& next)
{
    // Set before close() so that Form_Unload, which reads it, doesn't end the program.
    m_handingOver = true;
    showWindow(next);
    close();
}

void FormCopyraight::Timer1_Timer() { handOver(QStringLiteral("FormPass")); }

void FormCopyraight::ComRegIntestazione_Click()
{
    if (MsgBox(QStringLiteral("Sei sicuro della correttezza delle intestazioni? \n"
                              "Una volta confermato non sarà più possibile modificarle!"),
               MsgButtons::OkCancel, MsgIcon::Exclamation, QStringLiteral("ATTENZIONE"))
        != MsgResult::Ok)
        return;
    // Runs only after Ok; registraIntestazione gets the six boxes in the order title, address,
    // number, CAP, city and fiscal code.
    attempt([this] {
        registraIntestazione(archive(), {Text_Titolo->text(), Text_Indirizzo->text(), Text_Num->text(),
                                         Text_CAP->text(), Text_Citta->text(), Text_CodFiscale->text()});
        MsgBox(QStringLiteral("Cambio intestazione effettuato con successo."), MsgButtons::Ok, MsgIcon::Information,
               QStringLiteral("INFORMAZIONI"));
        // While only the administrator exists, the first users are added next.
        const bool hasUsers = utenti::contaUtenti(archive()) > 1;
        // E.g. a contaUtenti of 1, the administrator alone, leads to FormAutorizzazioni; 2 or more
        // leads to FormPass.
        handOver(hasUsers ? QStringLiteral("FormPass") : QStringLiteral("FormAutorizzazioni"));
    });
}

} // namespace vb
