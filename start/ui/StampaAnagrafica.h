#pragma once

#include <QString>

namespace vb {

// Prints the registry of persons (report ReportAnagrafica) with the logo at |logoPath| and
// the association heading. Throws vb::Error when the report cannot be shown.
void StampaAnagrafica(const QString& logoPath, const QString& heading);

} // namespace vb
