// Catalog text on a web page: code page 437 bytes as UTF-8 with the characters that mean
// something to HTML written as references, so no text of the library can open a tag, end an
// attribute or start a script.
#pragma once

#include <string>
#include <string_view>

namespace site {

// Code page 437 text as escaped UTF-8 for an element's content or a quoted attribute value.
// Control bytes are dropped (a tab becomes a blank), as in every text zelvo writes.
std::string HtmlText(std::string_view cp437);
void AppendHtmlText(std::string_view cp437, std::string& out);

// UTF-8 text (the site's own words) escaped the same way.
std::string HtmlEscaped(std::string_view utf8);
void AppendHtmlEscaped(std::string_view utf8, std::string& out);

// Code page 437 text as plain UTF-8, for the search data (its JSON writer escapes it).
std::string Utf8Text(std::string_view cp437);

}  // namespace site
