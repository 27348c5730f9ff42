#include "ucatalog/page_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "text/messages.h"

namespace {

using ucatalog::CurrentComponent;

std::unique_ptr<CurrentComponent> Component() {
  auto c = std::make_unique<CurrentComponent>();
  c->TypeName = "ECC83";
  c->FunctionText = "Double triode";
  c->BaseType = "Noval";
  return c;
}

const std::string kHead =
    "Type: ECC83\r\n"
    "Function: Double triode\r\n"
    "Base type: Noval\r\n"
    "\r\n"
    "Pin-out:\r\n";

TEST(PageText, AComponentWithoutPinsOrDescriptionHasTheSevenFixedLines) {
  const text::MessageTables messages;
  EXPECT_EQ(ucatalog::PageText(*Component(), messages), kHead + "\r\nDescription:\r\n");
}

TEST(PageText, PinNumbersAreRightAlignedInTwoColumnsAndEmptySlotsGiveNoLine) {
  const text::MessageTables messages;
  auto c = Component();
  c->PinLines(3) = "Grid";
  c->PinLines(9) = "Heater centre tap";
  c->PinLines(10) = "Anode";
  c->PinLines(12) = "Screen";
  c->PinLines(48) = "Last";
  EXPECT_EQ(ucatalog::PageText(*c, messages), kHead +
                                                  " 3: Grid\r\n"
                                                  " 9: Heater centre tap\r\n"
                                                  "10: Anode\r\n"
                                                  "12: Screen\r\n"
                                                  "48: Last\r\n"
                                                  "\r\n"
                                                  "Description:\r\n");
}

TEST(PageText, EmptyDescriptionRunsBeforeAFilledLineShrinkToOneAndTrailingOnesVanish) {
  const text::MessageTables messages;
  struct Case {
    std::vector<std::pair<int, std::string>> slots;
    std::string description;
  };
  const Case cases[] = {
      // Slots 1 and 2 empty, 3 filled, 4 to 6 empty, 7 filled.
      {{{3, "Third"}, {7, "Seventh"}}, "\r\nThird\r\n\r\nSeventh\r\n"},
      {{{1, "First"}, {2, "Second"}}, "First\r\nSecond\r\n"},
      {{{1, "First"}, {89, "Near the end"}}, "First\r\n\r\nNear the end\r\n"},
      {{{90, "Last slot"}}, "\r\nLast slot\r\n"},
      {{{1, "Only"}}, "Only\r\n"},
  };
  for (const Case& test : cases) {
    auto c = Component();
    for (const auto& [slot, text] : test.slots)
      c->DescriptionLines(static_cast<std::size_t>(slot)) = text;
    EXPECT_EQ(ucatalog::PageText(*c, messages), kHead + "\r\nDescription:\r\n" + test.description)
        << test.description;
  }
}

TEST(PageText, ControlBytesOfTheCatalogAndTheTranslationAreLeftOut) {
  text::MessageTables messages;
  for (text::MessageTable* table : messages.Tables()) {
    for (text::Message& m : table->messages) {
      if (m.key == "ucatalog.message16") m.current = "Ty\x1bpe:";
    }
  }
  auto c = Component();
  c->FunctionText = "Double\x07 triode\x1b[0m";
  c->BaseType =
      "Nov\x7f"
      "al\r";
  c->PinLines(1) = "\x01Heater\x0c";
  c->DescriptionLines(1) = "Line\x1a one\n";
  // Code page 437 letters stay: they are text, not commands.
  c->DescriptionLines(2) = "Sonderqualit\x84t";
  EXPECT_EQ(ucatalog::PageText(*c, messages),
            "Type: ECC83\r\nFunction: Double triode[0m\r\nBase type: Noval\r\n\r\n"
            "Pin-out:\r\n 1: Heater\r\n\r\nDescription:\r\nLine one\r\nSonderqualit\x84t\r\n");
}

TEST(PageText, LabelsFollowTheCurrentTranslation) {
  text::MessageTables messages;
  for (text::MessageTable* table : messages.Tables()) {
    for (text::Message& message : table->messages) {
      if (message.key == "ucatalog.message16") message.current = "Typ:";
      if (message.key == "ucatalog.message20") message.current = "Beschreibung:";
    }
  }
  auto c = Component();
  c->DescriptionLines(1) = "Text";
  const std::string page = ucatalog::PageText(*c, messages);
  EXPECT_EQ(page.substr(0, 11), "Typ: ECC83\r");
  EXPECT_NE(page.find("\r\nBeschreibung:\r\nText\r\n"), std::string::npos) << page;
}

}  // namespace
