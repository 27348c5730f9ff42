// F7: the current tube's base seen from below, drawn in a dialog box over the desktop with code
// page 437 line and block characters: the rim, the pin circle with the base's mark (key, gap,
// pip or thick heater pins) and each pin with its number and electrode code. A base without a
// drawing gets the numbered electrode list instead.
#pragma once

#include <array>
#include <string>

#include "ubase/base_geometry.h"
#include "ucatalog/catalog.h"
#include "ucatalog/catalog_records.h"

namespace ubase {

// The inside of the box, in screen cells.
inline constexpr int kDiagramColumns = 68;
inline constexpr int kDiagramRows = 19;

using DiagramRows = std::array<std::string, kDiagramRows>;  // code page 437, each full width

// Pin lines beyond the base's pins that the drawing lists in its corner, above the labels of
// the left-hand pins. A record writes its top cap there, as the line after the base's last pin;
// the corner shows it with the cap word (ucatalog.message80) in place of its number: "cap g1".
inline constexpr std::size_t kCornerLines = 3;

// Whether the drawing of this base shows every pin line of the record: a record with more
// lines beyond the base's pins than the corner holds gets the numbered list instead, so that
// no line is drawn over the pins or lost.
bool DrawingShowsEveryPin(const BaseGeometry& base, const ucatalog::CurrentComponent& record);

// The drawing of the record's pins on a known base, or, with a null base, the numbered
// electrode list under the heading (ucatalog.message72, or message79 when the record has more
// pin lines than the drawing can show), where a top cap reads "9 cap g1".
DiagramRows DrawBaseDiagram(const BaseGeometry* base, const ucatalog::CurrentComponent& record,
                            std::string_view listHeading, std::string_view capWord);

// Shows the box and waits for any key; the main loop repaints afterwards.
void ShowBaseDiagram(ucatalog::Catalog& catalog);

}  // namespace ubase
