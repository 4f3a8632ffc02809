/*
 * Authenticates a user against the archive with two presses of Accedi and routes to the next
 * window. Cmd_Conf_Click looks up the rows that match the name and password and keeps the last
 * row's password and names in members. Only on a second matching press does it write the access
 * log and open FormStart, or open FormAutorizzazioni for the administrator. A default password
 * blocks this until Cmd_CambiaPass_Click stores a new one through utenti::cambiaPassword, which
 * needs the password kept from the last match. m_presses links the two handlers: a matching press
 * raises it and a password change sets it back to 0.
 */
#include "start/ui/FormPass.h"

#include "core/Clock.h"
#include "core/Intestazione.h"
#include "core/MessageService.h"
#include "core/ProgramEnvironment.h"
#include "core/RegistroAccessi.h"
#include "core/Utenti.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowRegistry.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vb {

FormPass::FormPass(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Autenticazione"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFixedHeight(110);

    LabelTitolo = new QLabel(this);
    LabelTitolo->setObjectName(QStringLiteral("LabelTitolo"));
    LabelTitolo->setAlignment(Qt::AlignCenter);
    LabelTitolo->setWordWrap(true);
    QFont titleFont = LabelTitolo->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    LabelTitolo->setFont(titleFont);
    LabelIndirizzo = new QLabel(this);
    LabelIndirizzo->setObjectName(QStringLiteral("LabelIndirizzo"));
    LabelIndirizzo->setAlignment(Qt::AlignCenter);
    LabelIndirizzo->setWordWrap(true);

    auto* labelUser = new QLabel(QStringLiteral("Username:"), this);
    labelUser->setObjectName(QStringLiteral("Label_Username"));
    Text_Username = new QLineEdit(this);
    Text_Username->setObjectName(QStringLiteral("Text_Username"));
    auto* labelPass = new QLabel(QStringLiteral("Password:"), this);
    labelPass->setObjectName(QStringLiteral("Label_Pass"));
    Text_Pass = new QLineEdit(this);
    Text_Pass->setObjectName(QStringLiteral("Text_Pass"));
    Text_Pass->setEchoMode(QLineEdit::Password);
    // Typed characters show as asterisks.
    Text_Pass->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));

    Cmd_Conf = new QPushButton(QStringLiteral("Accedi"), this);
    Cmd_Conf->setObjectName(QStringLiteral("Cmd_Conf"));
    Cmd_Conf->setDefault(true);
    // Starts in the first colour; Cmd_Conf_Click switches it after a valid press.
    setConfColour(QStringLiteral("#FF0000"));
    connect(Cmd_Conf, &QPushButton::clicked, this, &FormPass::Cmd_Conf_Click);
    Cmd_CambiaPass = new QPushButton(QStringLiteral("Cambia Password"), this);
    Cmd_CambiaPass->setObjectName(QStringLiteral("Cmd_CambiaPass"));
    // Hidden until a press matches a user.
    Cmd_CambiaPass->setVisible(false);
    connect(Cmd_CambiaPass, &QPushButton::clicked, this, &FormPass::Cmd_CambiaPass_Click);
    // Enter in the password box presses "Accedi".
    connect(Text_Pass, &QLineEdit::returnPressed, Cmd_Conf, &QPushButton::click);

    auto* grid = new QGridLayout;
    grid->addWidget(labelUser, 0, 0);
    grid->addWidget(Text_Username, 0, 1);
    grid->addWidget(labelPass, 1, 0);
    grid->addWidget(Text_Pass, 1, 1);
    grid->addWidget(Cmd_Conf, 2, 1);
    grid->addWidget(Cmd_CambiaPass, 3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(Image1);
    layout->addWidget(LabelTitolo);
    layout->addWidget(LabelIndirizzo);
    layout->addSpacing(12);
    layout->addLayout(grid);
    layout->addStretch();
    resize(460, 380);
}

FormPass::~FormPass() = default;

void FormPass::Form_Load()
{
    attempt([this] {
        openArchive();
        const Intestazione h = readIntestazione(archive());
        if (!h.Intestazione.isEmpty())
            LabelTitolo->setText(h.Intestazione);
        if (!h.Indirizzo.isEmpty())
            LabelIndirizzo->setText(indirizzoCompleto(h));
        loadLogo(Image1, archiveSettings().logo_conn);
    });
}

void FormPass::setConfColour(const QString& colour)
{
    // E.g. "#FF0000" gives the style sheet "QPushButton { background-color: #FF0000; }".
    Cmd_Conf->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(colour));
}

void FormPass::Cmd_Conf_Click()
{
    const QString user = Text_Username->text();
    const QString password = Text_Pass->text();
    if (user.isEmpty() || password.isEmpty()) {
        MsgBox(QStringLiteral("Inserisci la nuova username e la nuova password nelle caselle predisposte. Premi OK per "
                              "confermare l'inserimento"),
               MsgButtons::Ok, MsgIcon::Information, QStringLiteral("IMPOSTA NUOVO ACCAUNT"));
        Text_Username->clear();
        Text_Pass->clear();
        // The user name box was emptied: it must take a name again, also when a valid press
        // or a password change had locked it (else no login could ever complete).
        Text_Username->setEnabled(true);
        return;
    }

    QList<utenti::Utente> matched;
    // A failed lookup stops here and leaves the boxes and the counter untouched.
    if (!attempt([&] { matched = utenti::righeCorrispondenti(archive(), user, password); }))
        return;

    // Ok retries with both boxes emptied; any other answer ends the program.
    if (matched.isEmpty()) {
        const MsgResult answer = MsgBox(
            QStringLiteral("Username e/o Password sono errate! Prova a ripetere la procedura di autenticazione.    "
                           "Controlla anche i caratteri maiuscolo o minuscolo in quanto considerati diversi dal sistema!   "),
            MsgButtons::OkCancel, MsgIcon::Information, QStringLiteral("AVVISO"));
        if (answer != MsgResult::Ok) {
            endProgram();
            return;
        }
        Text_Username->clear();
        Text_Pass->clear();
        Text_Username->setEnabled(true);
        return;
    }

    // Counts only matching presses; empty or wrong presses leave it as it is.
    ++m_presses;
    // When several rows match, the last one decides the password and the names used for the log
    // and for the password change.
    m_pass = matched.last().Pass;
    m_cognome = matched.last().Cognome;
    m_nome = matched.last().Nome;

    // A default password stops here whatever the count: Accedi is disabled and only the change
    // button can go on.
    if (m_pass == utenti::kPasswordDefault) {
        MsgBox(QStringLiteral("Cambiare la Password!\nLa password di default (Tramonto) al primo accesso deve essere "
                              "sostituita per poter continuare. "),
               MsgButtons::Ok, MsgIcon::Information, QStringLiteral("ATTENZIONE"));
        Cmd_CambiaPass->setVisible(true);
        Cmd_Conf->setEnabled(false);
        Text_Username->setEnabled(false);
        Text_Pass->clear();
        Text_Pass->setFocus();
        return;
    }

    Cmd_CambiaPass->setVisible(true);
    Text_Username->setEnabled(false);
    // Marks a valid press; with m_presses at 1 the handler returns below, and a second press with
    // the same data reaches 2 and enters.
    setConfColour(QStringLiteral("#00FF00"));
    if (m_presses < 2)
        return;
    // The administrator enters FormAutorizzazioni with no access-log entry; any other user is
    // logged first, and a failed write keeps them here.
    if (user != utenti::kAmministratore) {
        if (!attempt([this] { WriteRegistroAccessi(); }))
            return;
        enter(QStringLiteral("FormStart"));
    } else {
        enter(QStringLiteral("FormAutorizzazioni"));
    }
}

void FormPass::enter(const QString& next)
{
    // The next window comes up before this one goes, so that the program always has one.
    hide();
    showWindow(next);
    close();
}

void FormPass::Cmd_CambiaPass_Click()
{
    // Zeroed before any check, so even a rejected change means Accedi must match twice again.
    m_presses = 0;
    const QString user = Text_Username->text();
    const QString newPassword = Text_Pass->text();
    if (user.isEmpty() || newPassword.isEmpty())
        return;
    // The default password can't be chosen as the new one; Accedi stays disabled so another
    // password must be typed.
    if (newPassword == utenti::kPasswordDefault) {
        MsgBox(QStringLiteral("Immessa Password non valida! "), MsgButtons::Ok, MsgIcon::None,
               QStringLiteral("ATTENZIONE"));
        Cmd_Conf->setEnabled(false);
        return;
    }
    if (!attempt([&] {
            // The old password is m_pass from the last match; a false result is thrown as an error
            // so the attempt fails and the lines below don't run.
            if (!utenti::cambiaPassword(archive(), user, m_pass, newPassword))
                throw db::Error(QStringLiteral("Utente non trovato nell'archivio: la password non è stata sostituita."));
        }))
        return;
    // Kept so that a further change in the same session uses the new password as the old one.
    m_pass = newPassword;
    Cmd_Conf->setEnabled(true);
    MsgBox(QStringLiteral("Password sostituita con successo. Ripetere la procedura di autenticazione con la nuova "
                          "password. "),
           MsgButtons::Ok, MsgIcon::Information, QStringLiteral("NUOVA PASSWORD"));
    Cmd_CambiaPass->setVisible(false);
    // Emptied for the new login, which again needs two matching presses of Accedi.
    Text_Pass->clear();
}

void FormPass::WriteRegistroAccessi()
{
    // Logs the names of the last matched row with today's date and the current time.
    registro::registraIngresso(archive(), m_cognome, m_nome, vb::today(), vb::currentTime());
}

} // namespace vb
