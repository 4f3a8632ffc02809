/*
 * Lets the administrator list, add and delete users, show or clear the access log, and arm the
 * heading entry for the next start. Form_Load opens the archive and fills List1. A click on a row
 * copies that user into the three boxes and enables deletion; Cmd_New_Click and Cmd_Canc_Click
 * change the archive through utenti and then rebuild the list. The boxes are shared state:
 * List1_Click fills them, the two user buttons read them, and clearBoxes empties them after each
 * change. Cmd_Exit_Click returns to FormPass.
 */
#include "start/ui/FormAutorizzazioni.h"

#include "core/Cini.h"
#include "core/Clock.h"
#include "core/Format.h"
#include "core/MessageService.h"
#include "core/RegistroAccessi.h"
#include "core/Text.h"
#include "core/Utenti.h"
#include "reports/engine/ReportShow.h"
#include "ui/WindowRegistry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vb {

FormAutorizzazioni::FormAutorizzazioni(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Gestione Autorizzazioni"));

    auto* listTitle = new QLabel(QStringLiteral("Utenti abilitati (Username, Cognome, Nome, Data inserimento):"), this);
    listTitle->setObjectName(QStringLiteral("Label_Elenco"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMinimumHeight(200);
    // A row click loads that user into the boxes and is the only place that enables Cmd_Canc.
    connect(List1, &QListWidget::itemClicked, this, &FormAutorizzazioni::List1_Click);

    auto box = [this](const QString& name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        return e;
    };
    // Text_Accaunt works as a switch: Cmd_New_Click adds a user only while it is empty, and
    // Cmd_Canc_Click deletes the user it names.
    Text_Accaunt = box(QStringLiteral("Text_Accaunt"));
    Text_Cognome = box(QStringLiteral("Text_Cognome"));
    Text_Nome = box(QStringLiteral("Text_Nome"));
    Text_Accaunt->setToolTip(QStringLiteral("Lasciare vuoto: il nome utente viene formato dal programma"));

    // Builds a child button with its caption and tooltip and connects its clicked signal to the
    // given member handler, so each button below is made in one call.
    auto button = [this](const QString& name, const QString& caption, const QString& tip,
                         void (FormAutorizzazioni::*handler)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    Cmd_New = button(QStringLiteral("Cmd_New"), QStringLiteral("Nuovo utente"),
                     QStringLiteral("Aggiunge l'utente con la password iniziale Tramonto"), &FormAutorizzazioni::Cmd_New_Click);
    Cmd_Canc = button(QStringLiteral("Cmd_Canc"), QStringLiteral("Elimina utente"),
                      QStringLiteral("Elimina l'utente scelto nell'elenco"), &FormAutorizzazioni::Cmd_Canc_Click);
    // Stays disabled until a row of List1 is clicked, and is disabled again after each deletion.
    Cmd_Canc->setEnabled(false);
    ComVisAccessi = button(QStringLiteral("ComVisAccessi"), QStringLiteral("Registro accessi"),
                           QStringLiteral("Visualizza o azzera il registro degli accessi"),
                           &FormAutorizzazioni::ComVisAccessi_Click);
    ModInt = button(QStringLiteral("ModInt"), QStringLiteral("Modifica intestazione"),
                    QStringLiteral("L'intestazione sarà richiesta al prossimo avvio"), &FormAutorizzazioni::ModInt_Click);
    Cmd_Exit = button(QStringLiteral("Cmd_Exit"), QStringLiteral("Esci"), QStringLiteral("Torna all'autenticazione"),
                      &FormAutorizzazioni::Cmd_Exit_Click);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Username:"), this), 0, 0);
    fields->addWidget(Text_Accaunt, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Cognome:"), this), 1, 0);
    fields->addWidget(Text_Cognome, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Nome:"), this), 2, 0);
    fields->addWidget(Text_Nome, 2, 1);

    auto* userButtons = new QHBoxLayout;
    userButtons->addWidget(Cmd_New);
    userButtons->addWidget(Cmd_Canc);
    userButtons->addStretch();
    auto* otherButtons = new QHBoxLayout;
    otherButtons->addWidget(ComVisAccessi);
    otherButtons->addWidget(ModInt);
    otherButtons->addStretch();
    otherButtons->addWidget(Cmd_Exit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listTitle);
    layout->addWidget(List1);
    layout->addLayout(fields);
    layout->addLayout(userButtons);
    layout->addSpacing(8);
    layout->addLayout(otherButtons);
    resize(560, 460);
}

FormAutorizzazioni::~FormAutorizzazioni() = default;

void FormAutorizzazioni::Form_Load()
{
    // openArchive must come before RefreshList, which reads the users through archive(); if
    // openArchive throws, the listing is skipped.
    attempt([this] {
        openArchive();
        RefreshList();
    });
}

void FormAutorizzazioni::RefreshList()
{
    // Cleared first so that the repeated calls after each add or delete don't duplicate rows.
    List1->clear();
    const QChar tab(u'\t');
    // Each row is the user name, a tab, Cognome and Nome as returned by text::firstCharacters with
    // 7, two tabs, and the fmt::date text of DataIns; List1_Click relies on the user name being
    // everything before the first tab.
    for (const utenti::Utente& u : utenti::elencoUtenti(archive())) {
        List1->addItem(u.Username + tab + text::firstCharacters(u.Cognome, 7) + tab + text::firstCharacters(u.Nome, 7) + tab + tab
                       + fmt::date(u.DataIns));
    }
}

void FormAutorizzazioni::clearBoxes()
{
    Text_Accaunt->clear();
    Text_Cognome->clear();
    Text_Nome->clear();
}

void FormAutorizzazioni::List1_Click(QListWidgetItem* item)
{
    if (!item)
        return;
    // Takes the text before the first tab, which RefreshList fills with the user name; e.g. a row
    // "rossi\tRossi\t..." gives the key "rossi".
    const QString key = item->text().section(u'\t', 0, 0);
    // Emptied first, so a key that matches no user leaves the boxes blank instead of showing the
    // previous user.
    clearBoxes();
    attempt([&] {
        // If several users match the key, the loop leaves the last one in the boxes.
        for (const utenti::Utente& u : utenti::utentiDiNome(archive(), key)) {
            Text_Accaunt->setText(u.Username);
            Text_Cognome->setText(u.Cognome);
            Text_Nome->setText(u.Nome);
        }
        // Enabled even when nothing matched; Cmd_Canc_Click then finds an empty user name and does
        // nothing.
        Cmd_Canc->setEnabled(true);
    });
}

void FormAutorizzazioni::Cmd_New_Click()
{
    const QString cognome = Text_Cognome->text();
    const QString nome = Text_Nome->text();
    // Both names are required; trimmed() makes input of only spaces count as empty, and the click
    // then does nothing.
    if (cognome.trimmed().isEmpty() || nome.trimmed().isEmpty())
        return;
    attempt([&] {
        // A user name typed or loaded in the box is never modified: only new users are added.
        if (Text_Accaunt->text().isEmpty()) {
            // No user name is passed: aggiungiUtente gets the surname, the name, the minute of
            // currentTime() and today's date.
            utenti::aggiungiUtente(archive(), cognome, nome, vb::currentTime().minute(), vb::today());
            RefreshList();
        }
        // Runs on both paths, so a filled user-name box is just emptied, with no change to the
        // archive.
        clearBoxes();
    });
}

void FormAutorizzazioni::Cmd_Canc_Click()
{
    const QString acc = Text_Accaunt->text();
    // Nothing is deleted without a user name, and the kAmministratore account can never be deleted
    // from here.
    if (acc.isEmpty() || acc == utenti::kAmministratore)
        return;
    if (MsgBox(QStringLiteral("Sicuro di voler eliminare questo Nominativo ( ") + Text_Cognome->text()
                   + QStringLiteral(" ") + Text_Nome->text()
                   + QStringLiteral(" )?   Una volta eliminato non sarà piu possibile recuperarlo. "),
               MsgButtons::YesNo, MsgIcon::Critical, QStringLiteral("ATTENZIONE"))
        != MsgResult::Yes)
        return;
    // Reached only after Yes; the boxes, the list and the delete button are all reset afterwards
    // so the deleted user doesn't stay selected.
    attempt([&] {
        utenti::eliminaUtente(archive(), acc);
        clearBoxes();
        RefreshList();
        Cmd_Canc->setEnabled(false);
    });
}

void FormAutorizzazioni::ComVisAccessi_Click()
{
    attempt([this] {
        // The heading is read again on each click, so the report gets the one stored now.
        m_heading = LoadIntestazione(archive());
        const MsgResult answer = MsgBox(
            QStringLiteral("Per visualizzare il registro premi il tasto SI, Per azzerare il registro premi il tasto NO, "
                           "Per uscire senza modifiche premi il tasto ANNULLA "),
            MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("ATTENZIONE"));
        // Yes shows the report, No leads to a second confirmation before clearing, and Cancel
        // leaves everything as it is.
        if (answer == MsgResult::Yes) {
            reports::ShowOptions options;
            options.headingLabel = QStringLiteral("Label_Intest");
            options.heading = m_heading;
            reports::showReport(QStringLiteral("ReportRegistroAccessi"), options);
        } else if (answer == MsgResult::No) {
            // Only Ok on this second box clears the log; Cancel returns with no change.
            if (MsgBox(QStringLiteral("Sicuro di voler azzerare il registro? \n"
                                      "NOTA: Una volta azzerato non sarà più possibile recuperarlo."),
                       MsgButtons::OkCancel, MsgIcon::Critical, QStringLiteral("AVVISO"))
                == MsgResult::Ok)
                registro::azzeraRegistro(archive());
        }
    });
}

void FormAutorizzazioni::ModInt_Click()
{
    if (MsgBox(QStringLiteral("Sicuro di voler modificare l'intestazione dell'appplicazione?"), MsgButtons::OkCancel,
               MsgIcon::Information, QStringLiteral("INFORMAZIONE"))
        != MsgResult::Ok)
        return;
    // "1" in Cod_Int makes FormCopyraight take the heading in at its next load, after which it
    // writes "0" back. If the write fails, the user is warned and the restart advice is not shown.
    if (!Cini::programSettings().SetValue(QStringLiteral("Cod_Int"), QStringLiteral("1"))) {
        MsgBox(QStringLiteral("Impossibile scrivere il file delle impostazioni agg.ini: l'intestazione non potrà essere "
                              "modificata al prossimo avvio."),
               MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("ATTENZIONE"));
        return;
    }
    MsgBox(QStringLiteral("Per poter rendere effettiva la modifica dell'intestazione chiudere e riavviare "
                          "l'appplicazione"),
           MsgButtons::Ok, MsgIcon::Information, QStringLiteral("INFORMAZIONE"));
}

void FormAutorizzazioni::Cmd_Exit_Click()
{
    // Same order as FormPass::enter: hide, show the login, then close this form.
    hide();
    showWindow(QStringLiteral("FormPass"));
    close();
}

} // namespace vb
