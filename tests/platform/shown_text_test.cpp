// What outside text may bring to a terminal or an error line: printable UTF-8 only.
#include "platform/shown_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ShownText, KeepsPrintableUtf8AndShowsEveryControlOrBadByteAsAQuestionMark) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"EL84 /opt/zelvo", "EL84 /opt/zelvo"},
      {"Sonderqualit\xc3\xa4t \xe2\x96\x80 \xf0\x9f\x94\x8c", "Sonderqualit\xc3\xa4t \xe2\x96\x80 \xf0\x9f\x94\x8c"},
      {"\x1b[2J", "?[2J"},                  // ESC
      {"a\nb\rc\td", "a?b?c?d"},            // line ends and tab
      {std::string("a\0b", 3), "a?b"},      // NUL
      {"\x7f", "?"},                        // DEL
      {"\x9b" "2J", "?2J"},                 // C1 CSI as one byte, not UTF-8
      {"\xc2\x9b" "2J", "?2J"},             // C1 CSI written in UTF-8
      {"\xc2\x85", "?"},                    // C1 next line
      {"\xc2\xa0", "\xc2\xa0"},             // the first character after C1
      {"\xff\xfe", "??"},                   // never UTF-8
      {"\xc0\xaf", "??"},                   // overlong "/"
      {"\xe0\x80\xaf", "???"},              // overlong "/" in three bytes
      {"\xed\xa0\x80", "???"},              // a surrogate
      {"\xf4\x90\x80\x80", "????"},         // above U+10FFFF
      {"\xe2\x96", "??"},                   // cut short at the end
      {"\xe2\x96x", "??x"},                 // cut short before ASCII
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::ShownText(c.text), c.shown) << ::testing::PrintToString(c.text);
  }
}

}  // namespace
