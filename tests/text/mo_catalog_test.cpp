#include "text/mo_catalog.h"

#include <gtest/gtest.h>

#include "support/mo_writer.h"

namespace {

static_assert(text::MoHash("File") == 0x0004d025);

TEST(MoHash, MatchesTheMoFormatsHashpjw) {
  struct Case {
    const char* text;
    std::uint32_t hash;
  };
  for (const Case c : {Case{"File", 0x0004d025}, Case{"Hello", 0x004ec32f},
                       Case{"Quit", 0x00058c04}, Case{"", 0}}) {
    EXPECT_EQ(text::MoHash(c.text), c.hash) << c.text;
  }
}

TEST(MoHash, FoldsTheTopNibbleSoLongTextsStayIn28Bits) {
  // Eight characters shift the first one into the top nibble, which is folded back.
  EXPECT_LT(text::MoHash("electron tube catalog"), 1u << 28);
  EXPECT_LT(text::MoHash("\xff\xff\xff\xff\xff\xff\xff\xff\xff"), 1u << 28);
}

std::span<const unsigned char> Bytes(const std::string& s) {
  return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}

TEST(MoCatalog, FollowsTheProbeSequenceInEitherByteOrder) {
  // A table of 5 slots laid out by hand: "Error", "Close" and "Choice" all start at slot 2.
  // "Close" steps by 1 + hash % 3 = 2 to slot 4; "Choice" steps by 3 and wraps to slot 0.
  testsupport::MoOptions options;
  options.slots = {3, 0, 1, 0, 2};
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    options.bigEndian = bigEndian;
    const testsupport::MoImage image = testsupport::WriteMo(
        {{"Error", "Fehler"}, {"Close", "Schliessen"}, {"Choice", "Auswahl"}}, options);
    const auto catalog = text::MoCatalog::Parse(Bytes(image.bytes));
    ASSERT_TRUE(catalog);
    EXPECT_EQ(catalog->Find("Error").translation, "Fehler");
    EXPECT_EQ(catalog->Find("Close").translation, "Schliessen");
    EXPECT_EQ(catalog->Find("Choice").translation, "Auswahl");
    // "Cancel" also starts at slot 2 but steps by 1 into the empty slot 3.
    EXPECT_EQ(catalog->Find("Cancel").status, text::MoLookup::Status::kMissing);
    EXPECT_EQ(catalog->Find("Erro").status, text::MoLookup::Status::kMissing);
    EXPECT_EQ(catalog->Find("Error ").status, text::MoLookup::Status::kMissing);
  }
}

TEST(MoCatalog, AStringOutsideTheFileIsReportedAsDamage) {
  testsupport::MoImage image = testsupport::WriteMo({{"Error", "Fehler"}});
  image.bytes.pop_back();  // the NUL after the translation
  const auto catalog = text::MoCatalog::Parse(Bytes(image.bytes));
  ASSERT_TRUE(catalog);
  EXPECT_EQ(catalog->Find("Error").status, text::MoLookup::Status::kDamaged);
}

}  // namespace
