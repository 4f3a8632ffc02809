/*
 * Lists, adds, modifies and deletes the cash-book codes. RefreshGrid fills the grid from
 * Codici(archive()).all(). A grid click copies a row into the fields, remembers its code in
 * m_loadedCode and switches to edit mode, which enables Modify and Delete and disables Add. Each
 * write goes through withArchive to Codici add, modify or remove, which return a message string:
 * done shows a non-empty one and stops the handler, and an empty one lets it clear the fields and
 * reload the grid. Leaving edit mode empties m_loadedCode, so Modify and Delete act only on a row
 * loaded by a click.
 */
#include "accounting/ui/FormCodici.h"

#include "accounting/Codici.h"
#include "core/MessageService.h"
#include "ui/Controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vb {
namespace {

using ui::pictureButton;

// Turns the stored kind into the grid label: 1 gives "1 - Entrate", 2 gives "2 - Uscite", and any
// other value shows as its bare number, so 3 gives "3".
QString kindName(int attivitaPassivita)
{
    switch (attivitaPassivita) {
    case 1: return QStringLiteral("1 - Entrate");
    case 2: return QStringLiteral("2 - Uscite");
    }
    return QString::number(attivitaPassivita);
}

} // namespace

FormCodici::FormCodici(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Codici Registro Cassa"));

    Text_Codice = new QLineEdit(this);
    Text_Codice->setObjectName(QStringLiteral("Text_Codice"));
    Text_Codice->setToolTip(QStringLiteral("Codice di tre caratteri"));
    Text_Codice->setMaxLength(3);
    Text_Codice->setMaximumWidth(70);
    Text_CodDescrizione = new QLineEdit(this);
    Text_CodDescrizione->setObjectName(QStringLiteral("Text_CodDescrizione"));
    Text_CodDescrizione->setToolTip(QStringLiteral("Descrizione codice"));
    Combo_AttivitaPassivita = new QComboBox(this);
    Combo_AttivitaPassivita->setObjectName(QStringLiteral("Combo_AttivitaPassivita"));
    Combo_AttivitaPassivita->setToolTip(QStringLiteral("1 = Entrate, 2 = Uscite"));
    // Editable with NoInsert, so the user may type a value that is not in the list, but the typed
    // text never becomes a list item; currentText later hands that raw text to Codici.
    Combo_AttivitaPassivita->setEditable(true);
    Combo_AttivitaPassivita->setInsertPolicy(QComboBox::NoInsert);
    Combo_AttivitaPassivita->addItems({QStringLiteral("1"), QStringLiteral("2")});
    // Index -1 starts the combo empty rather than preselecting "1".
    Combo_AttivitaPassivita->setCurrentIndex(-1);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Codice:"), this), 0, 0);
    fields->addWidget(Text_Codice, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Tipo (1 = Entrate, 2 = Uscite):"), this), 0, 2);
    fields->addWidget(Combo_AttivitaPassivita, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("Descrizione:"), this), 1, 0);
    fields->addWidget(Text_CodDescrizione, 1, 1, 1, 3);
    fields->setColumnStretch(3, 1);

    Cmd_New = pictureButton(this, QStringLiteral("Cmd_New"), QStyle::SP_FileDialogNewFolder, QStringLiteral("Aggiungi"));
    Cmd_Mod = pictureButton(this, QStringLiteral("Cmd_Mod"), QStyle::SP_DialogSaveButton, QStringLiteral("Modifica"));
    Cmd_Canc = pictureButton(this, QStringLiteral("Cmd_Canc"), QStyle::SP_TrashIcon, QStringLiteral("Elimina valore"));
    Com_CLS = pictureButton(this, QStringLiteral("Com_CLS"), QStyle::SP_BrowserReload, QStringLiteral("Pulisci campi"));
    Cmd_Exit = pictureButton(this, QStringLiteral("Cmd_Exit"), QStyle::SP_DialogCloseButton, QStringLiteral("Exit"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Cmd_New, Cmd_Mod, Cmd_Canc, Com_CLS})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Cmd_Exit);

    MSHFlexGrid1 = new QTableWidget(0, 3, this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setHorizontalHeaderLabels({QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Tipo")});
    MSHFlexGrid1->verticalHeader()->hide();
    MSHFlexGrid1->verticalHeader()->setDefaultSectionSize(20);
    MSHFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSHFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFlexGrid1->setColumnWidth(0, 70);
    MSHFlexGrid1->setColumnWidth(2, 100);
    MSHFlexGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(MSHFlexGrid1, 1);
    resize(520, 460);

    // Called before the signals are connected, so the form opens with Add enabled, Modify and
    // Delete disabled, and no loaded code.
    editMode(false);
    connect(MSHFlexGrid1, &QTableWidget::cellClicked, this, &FormCodici::MSHFlexGrid1_Click);
    connect(Cmd_New, &QPushButton::clicked, this, &FormCodici::Cmd_New_Click);
    connect(Cmd_Mod, &QPushButton::clicked, this, &FormCodici::Cmd_Mod_Click);
    connect(Cmd_Canc, &QPushButton::clicked, this, &FormCodici::Cmd_Canc_Click);
    connect(Com_CLS, &QPushButton::clicked, this, &FormCodici::Com_CLS_Click);
    connect(Cmd_Exit, &QPushButton::clicked, this, &FormCodici::Cmd_Exit_Click);
}

FormCodici::~FormCodici() = default;

void FormCodici::Form_Load()
{
    // The grid is filled only after openArchive, and both calls run inside attempt.
    attempt([this] {
        openArchive();
        RefreshGrid();
    });
}

void FormCodici::RefreshGrid()
{
    // Emptying the grid first means a closed archive leaves no rows rather than stale ones.
    MSHFlexGrid1->setRowCount(0);
    if (!archiveOpen())
        return;
    const std::vector<accounting::Codice> codes = accounting::Codici(archive()).all();
    MSHFlexGrid1->setRowCount(int(codes.size()));
    for (int r = 0; r < int(codes.size()); ++r) {
        const accounting::Codice& c = codes[size_t(r)];
        MSHFlexGrid1->setItem(r, 0, new QTableWidgetItem(c.codice));
        MSHFlexGrid1->setItem(r, 1, new QTableWidgetItem(c.descrizione));
        auto* kind = new QTableWidgetItem(kindName(c.attivitaPassivita));
        // The raw kind number is kept under UserRole beside the label, so a click can put back "1"
        // or "2" instead of the label text.
        kind->setData(Qt::UserRole, c.attivitaPassivita);
        MSHFlexGrid1->setItem(r, 2, kind);
    }
}

void FormCodici::clearFields()
{
    Text_Codice->clear();
    Text_CodDescrizione->clear();
    // Both the index and the edit text are reset, so neither a chosen item nor typed text survives
    // on the editable combo.
    Combo_AttivitaPassivita->setCurrentIndex(-1);
    Combo_AttivitaPassivita->setEditText(QString());
}

void FormCodici::editMode(bool editing)
{
    Cmd_Mod->setEnabled(editing);
    Cmd_Canc->setEnabled(editing);
    // While a row is loaded Add is off, so the loaded values go through Modify rather than being
    // added a second time.
    Cmd_New->setEnabled(!editing);
    if (!editing)
        m_loadedCode.clear();
}

bool FormCodici::done(const QString& message)
{
    if (message.isEmpty())
        return true;
    warn(message);
    return false;
}

void FormCodici::MSHFlexGrid1_Click()
{
    const int r = MSHFlexGrid1->currentRow();
    if (r < 0)
        return;
    // RefreshGrid sets an item in every column of every row, so item() here has something to read
    // for any row that can be clicked.
    m_loadedCode = MSHFlexGrid1->item(r, 0)->text();
    Text_Codice->setText(m_loadedCode);
    Text_CodDescrizione->setText(MSHFlexGrid1->item(r, 1)->text());
    // Rebuilds "1" or "2" from UserRole, the same form that currentText passes on to Codici on
    // Modify.
    Combo_AttivitaPassivita->setEditText(QString::number(MSHFlexGrid1->item(r, 2)->data(Qt::UserRole).toInt()));
    const QString loaded = m_loadedCode;
    editMode(true);
    m_loadedCode = loaded;
}

void FormCodici::Cmd_New_Click()
{
    withArchive([this](db::Database& db) {
        if (!done(accounting::Codici(db).add(Text_Codice->text(), Text_CodDescrizione->text(),
                                             Combo_AttivitaPassivita->currentText())))
            return;
        clearFields();
        RefreshGrid();
    });
}

void FormCodici::Cmd_Mod_Click()
{
    // Nothing happens unless a row has been loaded by a grid click.
    if (m_loadedCode.isEmpty())
        return;
    withArchive([this](db::Database& db) {
        // The loaded code is passed as the key and the field text as the new value, so the code
        // itself can be renamed.
        if (!done(accounting::Codici(db).modify(m_loadedCode, Text_Codice->text(), Text_CodDescrizione->text(),
                                                Combo_AttivitaPassivita->currentText())))
            return;
        clearFields();
        editMode(false);
        RefreshGrid();
    });
}

void FormCodici::Cmd_Canc_Click()
{
    if (!archiveOpen() || m_loadedCode.isEmpty())
        return;
    // The reserved code is matched without regard to case and refused before any confirmation is
    // asked.
    if (m_loadedCode.compare(accounting::kCodiceQuote, Qt::CaseInsensitive) == 0) {
        done(accounting::kCodeReservedMessage);
        return;
    }
    // Only a Yes answer goes on to the delete; any other answer leaves the code in place.
    if (MsgBox(QStringLiteral("Sei sicuro di voler eliminare questa voce? "), MsgButtons::YesNo, MsgIcon::Critical,
               QStringLiteral("AVVISO"))
        != MsgResult::Yes)
        return;
    withArchive([this](db::Database& db) {
        if (!done(accounting::Codici(db).remove(m_loadedCode)))
            return;
        clearFields();
        editMode(false);
        RefreshGrid();
    });
}

void FormCodici::Com_CLS_Click()
{
    clearFields();
    editMode(false);
    // The clear and the leaving of edit mode always happen; only the reload runs inside attempt.
    attempt([this] { RefreshGrid(); });
}

void FormCodici::Cmd_Exit_Click() { close(); }

} // namespace vb
