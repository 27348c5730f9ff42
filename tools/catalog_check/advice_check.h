// Checking the advice the program gives from the records: what F6 and `zelvo fits` offer for a
// socket, and what F5 and `zelvo subst` call a direct substitute. Both read the records with
// the program's own electrode and heater models (ubase), so a record the checker passes gives
// the answer it promises.
#pragma once

#include <vector>

#include "catalog_check/catalog_checker.h"
#include "catalog_check/finding.h"
#include "subst/subst_source.h"

namespace tools {

// Findings on the records' lines: a record that names a direct equivalent ("Equivalent:",
// "Vergleichstyp:") which has a record of its own in the catalog, but which its socket does
// not offer (another base, kind or category, or an electrode on another pin).
std::vector<Finding> CheckEquivalentSockets(const std::vector<RecordContent>& records);

// Findings on the table's lines: a pair marked direct whose two types both have a record in
// the catalog, with heaters that differ (another voltage or another current), so that it
// cannot be direct in a series heater string. The first record of each name counts.
std::vector<Finding> CheckDirectPairHeaters(const ParsedSubstSource& source,
                                            const std::vector<RecordContent>& records);

}  // namespace tools
