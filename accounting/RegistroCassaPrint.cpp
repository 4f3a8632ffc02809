/*
 * Fills the print table StampaLibroCassa with every cash row of one year, across all books, in
 * date and ID order. Each amount is split into an entrata column and an uscita column. The
 * function returns both column totals and their signed difference for the register report.
 */
#include "accounting/RegistroCassaPrint.h"

#include "accounting/LibroCassa.h"
#include "core/Format.h"

namespace vb::accounting {

QString registerDifference(Money entrate, Money uscite)
{
    return fmt::difference(entrate, uscite, QStringLiteral("+##,##0.00"), QStringLiteral("-##,##0.00"));
}

RegisterTotals FillStampaLibroCassa(db::Database& db, int anno)
{
    db::Transaction tx(db);
    // The table is emptied first, so it only ever holds the year last filled.
    db.execute(QStringLiteral("DELETE FROM StampaLibroCassa"));
    // Any row whose tipo is not kEntrata lands in ImportoU, so rows of another tipo count as
    // uscite here.
    db.execute(QStringLiteral("INSERT INTO StampaLibroCassa (Data, CodiceCategoria, Tipo, Descrizione, Importo,"
                              " ImportoE, ImportoU)"
                              " SELECT Data, CodiceCategoria, Tipo, Descrizione, Importo,"
                              " CASE WHEN Tipo = ? THEN Importo ELSE 0 END, CASE WHEN Tipo = ? THEN 0 ELSE Importo END"
                              " FROM LibroCassa WHERE Anno = ? ORDER BY Data ASC, ID_LibroCassa ASC"),
               {kEntrata, kEntrata, anno});
    RegisterTotals totals;
    // COALESCE gives 0 rather than null for a year with no rows.
    auto q = db.query(QStringLiteral("SELECT COALESCE(SUM(ImportoE), 0), COALESCE(SUM(ImportoU), 0) FROM StampaLibroCassa"));
    q.next();
    totals.entrate = q.money(0);
    totals.uscite = q.money(1);
    tx.commit();
    // The difference is formatted after the commit, from the two totals just read.
    totals.differenza = registerDifference(totals.entrate, totals.uscite);
    return totals;
}

} // namespace vb::accounting
