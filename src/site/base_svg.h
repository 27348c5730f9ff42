// The base diagram of a record as inline SVG, drawn from the same base geometry as F7: the
// base seen from below, the pins numbered clockwise from the gap or key, each labelled with
// the electrode code the electrode model reads from its pin line, the heater pins marked, and
// the top cap where the record has one (the pin line after the base's last pin).
#pragma once

#include <string>
#include <string_view>

#include "site/site_model.h"
#include "site/site_texts.h"

namespace site {

struct DiagramLabels {
  std::string_view title;  // UTF-8, escaped here: "ECC83 - B9A, seen from below"
  std::string_view id;     // unique on the page, for the title's reference
  const SiteTexts* texts;
};

// The <svg> element; "" when the record's base has no drawing, or when the record has more pin
// lines beyond the base's pins than F7's corner holds (F7 then lists the pins instead).
std::string BaseDiagramSvg(const SiteRecord& record, const DiagramLabels& labels);

}  // namespace site
