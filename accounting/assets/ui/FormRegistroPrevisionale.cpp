/*
 * A window over the forecast register, with two modes held in m_mode. In Lines mode the grid lists
 * the register lines of the chosen kind (Combo1) and year (Combo2) with their amounts, and the
 * buttons add, change or delete lines. In Catalogue mode the grid lists the catalogue of
 * descriptions for the kind, and the same buttons act on the catalogue instead. Cmd_SelVoci
 * switches modes; a grid click puts a row's key in Text_Codice for Modify and Delete, and
 * clearEntry removes it.
 */
#include "accounting/assets/ui/FormRegistroPrevisionale.h"

#include "accounting/assets/Previsionale.h"
#include "core/Format.h"
#include "core/MessageService.h"
#include "core/Parse.h"
#include "reports/engine/ReportShow.h"
#include "ui/Controls.h"
#include "ui/GridHeadings.h"
#include "ui/WindowHelpers.h"

#include <QComboBox>
#include <QFocusEvent>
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

// Every warning of this window shares the AVVISO title and an exclamation icon.
void notice(const QString& text) { MsgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("AVVISO")); }

const QString kAmountMessage = QStringLiteral("Importo non valido! Immettere un numero, ad esempio 1.234,50");

// Grid column widths in pixels (twips / 15): key, description, amount.
constexpr int kColumnWidths[] = {33, 433, 73};

// Editable without adding typed text to the list, and started blank.
void setEditable(QComboBox* combo)
{
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

} // namespace

FormRegistroPrevisionale::FormRegistroPrevisionale(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Registro Previsionale"));

    using ui::named;
    auto button = [this](const char* name, QStyle::StandardPixmap icon, const QString& tip,
                         void (FormRegistroPrevisionale::*handler)()) {
        return ui::pictureButton(this, name, icon, tip, handler);
    };
    auto label = [this](const QString& text) { return new QLabel(text, this); };

    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->addItems(assets::kindNames());
    setEditable(Combo1);
    // activated fires only when the user picks an item, so the index set by a grid click triggers
    // no refresh.
    connect(Combo1, &QComboBox::activated, this, &FormRegistroPrevisionale::Combo1_Click);
    Combo2 = named(new QComboBox(this), "Combo2");
    setEditable(Combo2);
    Combo2->setMinimumWidth(90);
    connect(Combo2, &QComboBox::activated, this, &FormRegistroPrevisionale::Combo2_Click);
    Combo3 = named(new QComboBox(this), "Combo3");
    setEditable(Combo3);
    Combo3->setMinimumWidth(380);
    Text_Importo = named(new QLineEdit(this), "Text_Importo");
    Text_Importo->setToolTip(QStringLiteral("Importo previsionale"));
    Text_Importo->setAlignment(Qt::AlignRight);
    Text_Importo->setMaximumWidth(120);
    // The event filter reformats the amount when the focus leaves this box.
    Text_Importo->installEventFilter(this);
    Text_Codice = named(new QLineEdit(this), "Text_Codice");
    // Filled only by a grid click, with the key of the loaded row.
    Text_Codice->setReadOnly(true);
    Text_Codice->setMaximumWidth(60);

    MSFlexGrid1 = named(new QTableWidget(0, 3, this), "MSFlexGrid1");
    // The headings in the grid's own heading row; the key column has none.
    ui::GridHeadings::install(MSFlexGrid1, {nullptr, label(QStringLiteral("Descrizione")), label(QStringLiteral("Importo"))});
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(22);
    MSFlexGrid1->setWordWrap(false);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->setMinimumHeight(220);
    connect(MSFlexGrid1, &QTableWidget::cellClicked, this, &FormRegistroPrevisionale::MSFlexGrid1_Click);

    Cmd_New = button("Cmd_New", QStyle::SP_DialogSaveButton, QStringLiteral("Aggiorna e aggiunge nominativo"),
                     &FormRegistroPrevisionale::Cmd_New_Click);
    Cmd_Mod = button("Cmd_Mod", QStyle::SP_DialogApplyButton, QStringLiteral("Modifica e salva"),
                     &FormRegistroPrevisionale::Cmd_Mod_Click);
    Cmd_Canc = button("Cmd_Canc", QStyle::SP_TrashIcon, QStringLiteral("Cancella nominativo"),
                      &FormRegistroPrevisionale::Cmd_Canc_Click);
    Cmd_SelVoci = button("Cmd_SelVoci", QStyle::SP_FileDialogListView, QStringLiteral("Aggiorna/Modifica voci previsionali"),
                         &FormRegistroPrevisionale::Cmd_SelVoci_Click);
    Cmd_Stampa = button("Cmd_Stampa", QStyle::SP_FileDialogDetailedView, QStringLiteral("Visualizza e Stampa"),
                        &FormRegistroPrevisionale::Cmd_Stampa_Click);
    Cmd_Exit = button("Cmd_Exit", QStyle::SP_DialogCloseButton, QStringLiteral("Exit"), &FormRegistroPrevisionale::Cmd_Exit_Click);

    auto* boxes = new QGridLayout;
    boxes->addWidget(label(QStringLiteral("Attivita/Passivita:")), 0, 0);
    boxes->addWidget(Combo1, 0, 1);
    boxes->addWidget(label(QStringLiteral("Anno:")), 0, 2, Qt::AlignRight);
    boxes->addWidget(Combo2, 0, 3);
    boxes->addWidget(Text_Codice, 0, 5, Qt::AlignRight);
    boxes->addWidget(label(QStringLiteral("Descrizione:")), 1, 0);
    boxes->addWidget(Combo3, 1, 1, 1, 5);
    boxes->addWidget(label(QStringLiteral("Importo:")), 2, 0);
    boxes->addWidget(Text_Importo, 2, 1);
    boxes->setColumnStretch(4, 1);

    auto* buttons = new QHBoxLayout;
    for (auto* b : {Cmd_New, Cmd_Mod, Cmd_Canc, Cmd_SelVoci, Cmd_Stampa})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Cmd_Exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addLayout(buttons);

    // Modify and Delete stay disabled until a grid click loads a row.
    Cmd_Mod->setEnabled(false);
    Cmd_Canc->setEnabled(false);
    resize(620, 520);
}

FormRegistroPrevisionale::~FormRegistroPrevisionale() = default;

void FormRegistroPrevisionale::Form_Load()
{
    if (!attempt([this] { openArchive(); }))
        return;
    // The window always starts in Lines mode, then fills the year and description lists.
    m_mode = Mode::Lines;
    FillAnnoVoci();
}

bool FormRegistroPrevisionale::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text_Importo && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving the window or opening a popup does not reformat the amount.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Text_Importo_LostFocus();
    }
    return Form::eventFilter(watched, event);
}

// The numeric kind code for the text of Combo1, passed to the archive calls.
int FormRegistroPrevisionale::kind() const { return assets::kindCode(Combo1->currentText()); }

void FormRegistroPrevisionale::FillAnnoVoci()
{
    withArchive([this](db::Database& db) {
        // Years are loaded only while no year is shown, so a chosen or typed year survives a
        // refill.
        if (Combo2->currentText().isEmpty()) {
            Combo2->clear();
            Combo2->addItems(assets::RegistroPrevisionale(db).years());
            Combo2->setCurrentIndex(-1);
            Combo2->setEditText(QString());
        }
        // The typed description is saved before the list is refilled for the current kind, then
        // put back.
        const QString item = Combo3->currentText();
        Combo3->clear();
        for (const auto& entry : assets::TabellaPrevisionale(db).items(kind()))
            Combo3->addItem(entry.Descrizione);
        Combo3->setCurrentIndex(-1);
        Combo3->setEditText(item);
    });
}

void FormRegistroPrevisionale::RefreshGrid()
{
    MSFlexGrid1->clearContents();
    MSFlexGrid1->setRowCount(0);
    const bool lines = m_mode == Mode::Lines;
    // Lines mode shows key, description and amount, while Catalogue mode shows only key and
    // description. This keeps the width loop within kColumnWidths.
    MSFlexGrid1->setColumnCount(lines ? 3 : 2);
    for (int c = 0; c < MSFlexGrid1->columnCount(); ++c)
        MSFlexGrid1->setColumnWidth(c, kColumnWidths[c]);
    std::vector<QStringList> rows;
    withArchive([&](db::Database& db) {
        if (lines) {
            // Lines are filtered by the year text as typed and by the kind code.
            for (const auto& l : assets::RegistroPrevisionale(db).lines(Combo2->currentText(), kind()))
                rows.push_back({QString::number(l.IDRegistro), l.Descrizione, fmt::money(l.Importo)});
        } else {
            for (const auto& i : assets::TabellaPrevisionale(db).items(kind()))
                rows.push_back({QString::number(i.IDRegistro), i.Descrizione});
        }
    });
    MSFlexGrid1->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < rows[size_t(r)].size(); ++c) {
            auto* cell = new QTableWidgetItem(rows[size_t(r)][c]);
            // Only the amount column is right-aligned.
            if (c == 2)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            MSFlexGrid1->setItem(r, c, cell);
        }
    }
}

void FormRegistroPrevisionale::Combo1_Click()
{
    // The grid is refreshed only once a year is chosen, while the description list always follows
    // the new kind.
    if (!Combo2->currentText().isEmpty())
        RefreshGrid();
    FillAnnoVoci();
}

void FormRegistroPrevisionale::Combo2_Click()
{
    // A kind must be chosen as well as a year before the grid is refreshed.
    if (!Combo1->currentText().isEmpty())
        RefreshGrid();
}

void FormRegistroPrevisionale::Cmd_SelVoci_Click()
{
    // Switching modes needs a kind, since both lists are filtered by it.
    if (Combo1->currentText().isEmpty())
        return;
    const bool toCatalogue = m_mode == Mode::Lines;
    m_mode = toCatalogue ? Mode::Catalogue : Mode::Lines;
    // Catalogue entries carry no year or amount, so those boxes are disabled in that mode.
    Combo2->setEnabled(!toCatalogue);
    Text_Importo->setEnabled(!toCatalogue);
    clearEntry();
    // Back in Lines mode, the description list is reloaded so that it picks up catalogue changes.
    if (!toCatalogue)
        FillAnnoVoci();
    RefreshGrid();
}

void FormRegistroPrevisionale::MSFlexGrid1_Click()
{
    const int row = MSFlexGrid1->currentRow();
    if (row < 0 || !MSFlexGrid1->item(row, 0))
        return;
    const auto key = parse::integer(MSFlexGrid1->item(row, 0)->text());
    if (!key)
        return;
    bool found = false;
    withArchive([&](db::Database& db) {
        // The row is loaded from the store of the current mode; only a Lines row also sets year,
        // kind and amount.
        if (m_mode == Mode::Catalogue) {
            if (const auto item = assets::TabellaPrevisionale(db).load(*key)) {
                found = true;
                Text_Codice->setText(QString::number(item->IDRegistro));
                Combo3->setEditText(item->Descrizione);
            }
        } else if (const auto line = assets::RegistroPrevisionale(db).load(*key)) {
            found = true;
            Text_Codice->setText(QString::number(line->IDRegistro));
            Combo3->setEditText(line->Descrizione);
            Combo2->setEditText(line->Anno);
            // findText gives -1 for an unknown kind name, which leaves Combo1 blank.
            Combo1->setCurrentIndex(Combo1->findText(assets::kindName(line->Codice)));
            Text_Importo->setText(fmt::money(line->Importo));
        }
    });
    // A row that has vanished leaves Modify and Delete as they were.
    if (!found)
        return;
    Cmd_Mod->setEnabled(true);
    Cmd_Canc->setEnabled(true);
}

void FormRegistroPrevisionale::Text_Importo_LostFocus()
{
    Text_Importo->setText(fmt::text(Text_Importo->text(), QStringLiteral("##,##0.00")));
}

void FormRegistroPrevisionale::Cmd_New_Click()
{
    const QString item = Combo3->currentText();
    if (m_mode == Mode::Catalogue) {
        // In Catalogue mode an empty description is ignored without a message.
        if (item.isEmpty())
            return;
        if (!withArchive([&](db::Database& db) { assets::TabellaPrevisionale(db).add(item, kind()); }))
            return;
    } else {
        const QString anno = Combo2->currentText();
        if (item.isEmpty() || anno.isEmpty() || Text_Importo->text().isEmpty()) {
            notice(QStringLiteral("I Campi non sono stati compilati!"));
            return;
        }
        const auto amount = parse::amount(Text_Importo->text());
        if (!amount) {
            notice(kAmountMessage);
            Text_Importo->setFocus();
            return;
        }
        std::optional<qint64> added;
        if (!withArchive([&](db::Database& db) {
                // ID 0 is passed for a new line; add returns nullopt when the line is already
                // registered.
                added = assets::RegistroPrevisionale(db).add({0, anno, item, kind(), *amount});
            }))
            return;
        if (!added) {
            notice(QStringLiteral("Voce già registrata!"));
            return;
        }
    }
    // Kind and year stay set for the next entry.
    clearEntry();
    RefreshGrid();
}

void FormRegistroPrevisionale::Cmd_Mod_Click()
{
    const auto id = parse::integer(Text_Codice->text());
    if (!id)
        return;
    const QString item = Combo3->currentText();
    const QString anno = Combo2->currentText();
    const bool lines = m_mode == Mode::Lines;
    // Catalogue mode needs only a description; Lines mode also needs a year and an amount.
    if (item.isEmpty() || (lines && (anno.isEmpty() || Text_Importo->text().isEmpty()))) {
        notice(QStringLiteral("Campi non sono compilati"));
        return;
    }
    std::optional<Money> amount;
    if (lines) {
        amount = parse::amount(Text_Importo->text());
        if (!amount) {
            notice(kAmountMessage);
            Text_Importo->setFocus();
            return;
        }
    }
    bool stored = false;
    if (!withArchive([&](db::Database& db) {
            // The conditional evaluates only the chosen branch, so *amount is read only in Lines
            // mode, where it was parsed above.
            stored = lines ? assets::RegistroPrevisionale(db).modify(*id, {*id, anno, item, kind(), *amount})
                           : assets::TabellaPrevisionale(db).modify(*id, item, kind());
        }))
        return;
    // false means the row is no longer in the archive; the boxes are cleared anyway.
    if (!stored)
        notice(QStringLiteral("La voce non è più presente in archivio: nessuna modifica effettuata."));
    clearEntry();
    RefreshGrid();
}

void FormRegistroPrevisionale::Cmd_Canc_Click()
{
    const auto id = parse::integer(Text_Codice->text());
    if (!id)
        return;
    // Only Yes deletes; the message names the description currently in the box.
    if (MsgBox(QStringLiteral("Sicuro di voler eliminare questa voce: ") + Combo3->currentText()
                   + QStringLiteral("\nUna volta eliminato non sarà piu possibile recuperarlo. "),
               MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("ATTENZIONE"))
        != MsgResult::Yes)
        return;
    if (!withArchive([&](db::Database& db) {
            // Deletes from the store of the current mode, by the key held in Text_Codice.
            if (m_mode == Mode::Lines)
                assets::RegistroPrevisionale(db).remove(*id);
            else
                assets::TabellaPrevisionale(db).remove(*id);
        }))
        return;
    clearEntry();
    RefreshGrid();
}

void FormRegistroPrevisionale::Cmd_Stampa_Click()
{
    // Print acts only when a year is chosen; with none it does nothing.
    const QString anno = Combo2->currentText();
    if (anno.isEmpty())
        return;
    withArchive([&](db::Database& db) {
        // The year's lines are marked for printing before the BilancioPrevisionale report opens,
        // and the report also gets the year as LabelAnno.
        assets::RegistroPrevisionale(db).markForPrint(anno);
        reports::ShowOptions options;
        options.logoPath = archiveSettings().logo_conn;
        options.headingLabel = QStringLiteral("LabelIntestazione");
        options.heading = LoadIntestazione(db);
        options.labels.insert(QStringLiteral("LabelAnno"), anno);
        reports::showReport(QStringLiteral("BilancioPrevisionale"), options);
    });
}

void FormRegistroPrevisionale::Cmd_Exit_Click() { close(); }

// Keeps kind and year, clears description, amount and key, and disables Modify and Delete.
void FormRegistroPrevisionale::clearEntry()
{
    Combo3->setCurrentIndex(-1);
    Combo3->setEditText(QString());
    Text_Importo->clear();
    Text_Codice->clear();
    Cmd_Mod->setEnabled(false);
    Cmd_Canc->setEnabled(false);
}

} // namespace vb
