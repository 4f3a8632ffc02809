/*
 * Prints the yearly statement reports and the balance sheet. Each print function first checks the
 * year text and returns false after a warning if it is not an integer. Inside Form::attempt it
 * then rebuilds the matching print table under an hourglass cursor, runs the progress bar, and
 * shows the report. The report gets a shared header of logo, heading and year, plus the difference
 * labels taken from the rebuilt totals.
 */
#include "accounting/statement/ui/StatementPrint.h"

#include "accounting/statement/BilancioConsuntivo.h"
#include "core/MessageService.h"
#include "reports/engine/ReportShow.h"
#include "ui/Form.h"
#include "ui/WindowHelpers.h"

#include <QApplication>
#include <QCursor>

#include <optional>

namespace vb::statement {
namespace {

// The hourglass while the print table is rebuilt; the default pointer again on any exit.
class WaitCursor {
public:
    // The override cursor is pushed on construction. restore pops it only while m_on is set, so an
    // explicit restore followed by the destructor pops it only once.
    WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { restore(); }
    void restore()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

// Shows the warning box only when the text is not a valid year; the caller sees nullopt and stops.
std::optional<int> yearOrRefuse(const QString& yearText)
{
    const std::optional<int> year = statementYear(yearText);
    if (!year)
        MsgBox(QStringLiteral("L'anno deve essere un numero intero! "), MsgButtons::Ok, MsgIcon::Exclamation,
               QStringLiteral("ATTENZIONE"));
    return year;
}

// Header shared by every report: logo path and heading text from the context, with the year
// written exactly as typed.
reports::ShowOptions headerOptions(const QString& yearText, const PrintContext& context)
{
    reports::ShowOptions options;
    options.logoPath = context.logoPath;
    options.headingLabel = QStringLiteral("Label_Intest");
    options.heading = context.heading;
    options.labels.insert(QStringLiteral("LabelAnno"), yearText);
    return options;
}

} // namespace

QString reportName(StatementReport which)
{
    switch (which) {
    case StatementReport::PerCategoria: return QStringLiteral("RendCategoria");
    case StatementReport::PerCodice: return QStringLiteral("RendCodice");
    case StatementReport::PerCategoriaCodice: return QStringLiteral("RendCategoriaCodice");
    }
    // Reached only for a value outside the three cases, and gives an empty report name.
    return QString();
}

bool printStatement(StatementReport which, const QString& yearText, const PrintContext& context)
{
    const std::optional<int> year = yearOrRefuse(yearText);
    if (!year)
        return false;
    // The returned value is what Form::attempt reports for the whole rebuild-and-show step.
    return Form::attempt([&] {
        WaitCursor wait;
        const StatementTotals totals = RebuildRendicontazione(context.db, *year);
        RunProgressBar(context.progressBar);
        // Here the progress bar runs before the cursor is restored. The balance sheet below
        // restores the cursor first and then runs the bar.
        wait.restore();

        reports::ShowOptions options = headerOptions(yearText, context);
        options.labels.insert(QStringLiteral("LabelDifferenza"), totals.Differenza);
        reports::showReport(reportName(which), options);
    });
}

bool printBalanceSheet(const QString& yearText, const PrintContext& context)
{
    const std::optional<int> year = yearOrRefuse(yearText);
    if (!year)
        return false;
    return Form::attempt([&] {
        WaitCursor wait;
        const BalanceSheetTotals totals = RebuildBilancioConsuntivo(context.db, *year);
        wait.restore();
        RunProgressBar(context.progressBar);

        reports::ShowOptions options = headerOptions(yearText, context);
        options.labels.insert(QStringLiteral("LabelDiff"), totals.GrandDiff);
        // The balance-sheet totals supply both the overall difference and the remainder label
        // text.
        options.labels.insert(QStringLiteral("Label_Rimanenza"), totals.Label_Rimanenza());
        reports::showReport(QStringLiteral("BilancioConsuntivo"), options);
    });
}

} // namespace vb::statement
