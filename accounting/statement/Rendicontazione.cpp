/*
 * Rebuilds the Rendicontazione print table for one year from the cash book and returns that year's
 * income and expense totals with a signed difference. statementYear turns typed text into an int
 * year and refuses anything that is not an integer or does not fit an int. RebuildRendicontazione
 * works inside one transaction: it empties the table, copies in the year's cash-book rows, and
 * sums the two split amount columns. After the commit, signedDifference formats the difference
 * from those sums.
 */
#include "accounting/statement/Rendicontazione.h"

#include "core/Format.h"
#include "core/Parse.h"

#include <limits>

namespace vb::statement {

// For example "2024" gives 2024. Text that parse::integer rejects, or a value outside int's range,
// gives nullopt, so callers never get a truncated year.
std::optional<int> statementYear(const QString& text)
{
    const std::optional<qint64> year = parse::integer(text);
    if (!year || *year < std::numeric_limits<int>::min() || *year > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*year);
}

QString signedDifference(Money income, Money expense)
{
    // Both patterns carry the euro sign and two decimals, and only the leading sign differs, so
    // the printed balance shows which way it falls.
    return fmt::difference(income, expense, QStringLiteral("+ € ##,##0.00"), QStringLiteral("- € ##,##0.00"));
}

StatementTotals RebuildRendicontazione(db::Database& db, int anno)
{
    db::Transaction tx(db);
    // The table is emptied first so that only the requested year's rows are there to be summed and
    // printed. Without this, rows from an earlier rebuild would add to the totals.
    db.execute(QStringLiteral("DELETE FROM Rendicontazione"));
    // The join leaves out rows whose cash book has no header; a code missing from
    // TabellaCodici gives an empty description ("XYZ - "). The kind is compared exactly.
    db.execute(QStringLiteral(
        "INSERT INTO Rendicontazione (TestataCassa, EntrataUscita, Codice, DescrCodice, Data, Anno,"
        " Importo, ImportoE, ImportoU, RiceNum, Causale)"
        " SELECT TestateLibroCassa.TestataCassa, LibroCassa.Tipo, LibroCassa.CodiceCategoria,"
        " IFNULL(LibroCassa.CodiceCategoria, '') || ' - ' || IFNULL(TabellaCodici.CodDescrizione, ''),"
        " LibroCassa.Data, LibroCassa.Anno, LibroCassa.Importo,"
        " CASE WHEN LibroCassa.Tipo = 'E' THEN LibroCassa.Importo ELSE 0 END,"
        " CASE WHEN LibroCassa.Tipo = 'U' THEN LibroCassa.Importo ELSE 0 END,"
        " LibroCassa.RicevutaNumero, LibroCassa.Descrizione"
        " FROM TestateLibroCassa"
        " INNER JOIN LibroCassa ON TestateLibroCassa.CodiceTestataCassa = LibroCassa.CodiceTestataCassa"
        " LEFT JOIN TabellaCodici ON TabellaCodici.Codice = LibroCassa.CodiceCategoria"
        " WHERE LibroCassa.Anno = ?"
        " ORDER BY LibroCassa.Data ASC, LibroCassa.ID_LibroCassa ASC"),
        {anno});

    // If the sum query yields no row, both totals keep their defaults. IFNULL already turns an
    // empty table into 0 and 0.
    StatementTotals totals;
    {
        auto sums = db.query(QStringLiteral(
            "SELECT IFNULL(SUM(ImportoE), 0), IFNULL(SUM(ImportoU), 0) FROM Rendicontazione"));
        if (sums.next()) {
            totals.TotEntrate = sums.money(0);
            totals.TotUscite = sums.money(1);
        }
    }
    // The difference is worked out after the commit, from the sums read inside the transaction.
    tx.commit();
    totals.Differenza = signedDifference(totals.TotEntrate, totals.TotUscite);
    return totals;
}

} // namespace vb::statement
