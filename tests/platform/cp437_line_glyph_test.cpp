#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace {

using platform::Cp437LineGlyph;
using platform::LineGlyph;

TEST(Cp437LineGlyphTest, SingleAndDoubleFramesMapToTheSameLineSymbols) {
  struct Case {
    int byte;
    LineGlyph glyph;
  };
  for (const Case c : {Case{0xC4, LineGlyph::kHorizontal},  Case{0xCD, LineGlyph::kHorizontal},
                       Case{0xB3, LineGlyph::kVertical},    Case{0xBA, LineGlyph::kVertical},
                       Case{0xDA, LineGlyph::kTopLeft},     Case{0xC9, LineGlyph::kTopLeft},
                       Case{0xBF, LineGlyph::kTopRight},    Case{0xBB, LineGlyph::kTopRight},
                       Case{0xC0, LineGlyph::kBottomLeft},  Case{0xC8, LineGlyph::kBottomLeft},
                       Case{0xD9, LineGlyph::kBottomRight}, Case{0xBC, LineGlyph::kBottomRight},
                       Case{0xC3, LineGlyph::kTeeRight},    Case{0xCC, LineGlyph::kTeeRight},
                       Case{0xB4, LineGlyph::kTeeLeft},     Case{0xB9, LineGlyph::kTeeLeft},
                       Case{0xC2, LineGlyph::kTeeDown},     Case{0xCB, LineGlyph::kTeeDown},
                       Case{0xC1, LineGlyph::kTeeUp},       Case{0xCA, LineGlyph::kTeeUp},
                       Case{0xC5, LineGlyph::kCross},       Case{0xCE, LineGlyph::kCross},
                       Case{0xB0, LineGlyph::kShade},       Case{0xB2, LineGlyph::kShade},
                       Case{0xDB, LineGlyph::kBlock},       Case{0xF8, LineGlyph::kDegree},
                       Case{0x18, LineGlyph::kArrowUp},     Case{0x1B, LineGlyph::kArrowLeft},
                       Case{'A', LineGlyph::kNone},         Case{0x84, LineGlyph::kNone}}) {
    EXPECT_EQ(Cp437LineGlyph(static_cast<std::uint8_t>(c.byte)), c.glyph) << c.byte;
  }
}

}  // namespace
