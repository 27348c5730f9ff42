// Catalog text on a web page: code page 437 as UTF-8, and nothing in it that HTML reads as
// markup.
#include "site/html_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HtmlText, EscapesMarkupAndConvertsTheCodePage) {
  const struct {
    std::string cp437;
    std::string html;
  } kCases[] = {
      {"anode (a')", "anode (a&#39;)"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"\" onmouseover=\"x", "&quot; onmouseover=&quot;x"},
      {"a & b", "a &amp; b"},
      {"&amp;", "&amp;amp;"},  // a reference in the data is text, not a reference
      {"R\x94hre, \xE6=70, 5\xF8", "R\xC3\xB6hre, \xC2\xB5=70, 5\xC2\xB0"},
      {"tab\there", "tab here"},
      {"bell\x07 and escape\x1B[2J", "bell and escape[2J"},
      {"", ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(site::HtmlText(c.cp437), c.html) << c.cp437;
  }
}

TEST(HtmlEscaped, EscapesTheSitesOwnUtf8Words) {
  EXPECT_EQ(site::HtmlEscaped("R\xC3\xB6hren <&> \"'"),
            "R\xC3\xB6hren &lt;&amp;&gt; &quot;&#39;");
}

TEST(Utf8Text, ConvertsWithoutEscaping) {
  EXPECT_EQ(site::Utf8Text("<R\x94hre>\t\x01"), "<R\xC3\xB6hre> ");
}

}  // namespace
