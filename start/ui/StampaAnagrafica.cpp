/*
 * Shows ReportAnagrafica with the given logo, and the heading put into its LabelIntestazione
 * label.
 */
#include "start/ui/StampaAnagrafica.h"

#include "reports/engine/ReportShow.h"

namespace vb {

void StampaAnagrafica(const QString& logoPath, const QString& heading)
{
    reports::ShowOptions options;
    options.logoPath = logoPath;
    options.headingLabel = QStringLiteral("LabelIntestazione");
    options.heading = heading;
    reports::showReport(QStringLiteral("ReportAnagrafica"), options);
}

} // namespace vb
