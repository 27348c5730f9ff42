// The catalog screen: header line, status line and the large frame with its dividers, and the
// data page of the current component drawn into it, with one page of the description and one
// of the pin-out and the page indicators in the bottom border.
#pragma once

#include <cstdint>

#include "text/messages.h"
#include "ucatalog/catalog.h"
#include "text/bounded_string.h"

namespace ucatalog {

// The header line of the catalog screen: the program's name and version and its description.
text::BoundedString<78> BuildTitleLine(const text::MessageTables& messages);

// Everything that does not depend on the component. Leaves the whole screen as the window.
void DrawCatalogScreen(Catalog& catalog);

// The component's fields on the given description and pin-out pages; pages beyond the
// record's lines show empty fields.
void DrawDataPage(Catalog& catalog, std::uint8_t descriptionPage, std::uint8_t pinPage);

// The catalog screen and the current component on the pages it stands at, as it is drawn again
// once a box or a list has gone.
void RedrawCatalog(Catalog& catalog);

// The colour of an arrow that leads to no further page: the text colour without its
// brightness, or dark grey for a text colour that has none.
int DimColour(int textColour);

}  // namespace ucatalog
