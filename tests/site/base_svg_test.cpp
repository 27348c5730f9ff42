// The base diagram as SVG: the pins where the base geometry puts them, each labelled with the
// electrode model's code for its pin line, the heater pins and the base's mark drawn, the top
// cap where the record has one, and every text of the record escaped.
#include "site/base_svg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "ubase/base_geometry.h"

namespace {

site::SiteRecord Record(std::string base, std::vector<std::string> pins,
                        std::vector<std::string> description = {}) {
  site::SiteRecord r;
  r.name = "TEST";
  r.base = std::move(base);
  r.pins = std::move(pins);
  r.description = std::move(description);
  return r;
}

std::string Svg(const site::SiteRecord& record) {
  return site::BaseDiagramSvg(record, {"T \xE2\x80\x93 base", "1", &site::TextsFor("en")});
}

std::vector<std::string> All(const std::string& svg, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator();
       ++it) {
    found.push_back((*it)[1].str());
  }
  return found;
}

struct PinCentre {
  double x;
  double y;
};

std::vector<PinCentre> Centres(const std::string& svg) {
  std::vector<PinCentre> centres;
  const std::regex re("<g class=\"pin[^\"]*\"><circle cx=\"([-0-9.]+)\" cy=\"([-0-9.]+)\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator();
       ++it) {
    centres.push_back({std::stod((*it)[1].str()), std::stod((*it)[2].str())});
  }
  return centres;
}

const std::vector<std::string> kDoubleTriode = {
    "anode (a')",  "grid (g')",     "cathode (k')",  "heater",      "heater",
    "anode (a'')", "grid (g'')",    "cathode (k'')", "heater c.t."};

TEST(BaseDiagramSvg, LabelsEachPinWithItsElectrodeAndMarksTheHeaterPins) {
  const std::string svg = Svg(Record("B9A", kDoubleTriode));
  EXPECT_EQ(All(svg, "<text class=\"number\"[^>]*>([^<]*)<"),
            (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(All(svg, "<text class=\"label\"[^>]*>([^<]*)<"),
            (std::vector<std::string>{"a&#39;", "g1&#39;", "k&#39;", "h", "h", "a&#39;&#39;",
                                      "g1&#39;&#39;", "k&#39;&#39;", "h-ct"}));
  EXPECT_EQ(All(svg, "<g class=\"pin( heater)?\">").size(), 9u);
  EXPECT_EQ(All(svg, "<g class=\"(pin heater)\">").size(), 3u);
  EXPECT_NE(svg.find("<title id=\"diagram-title-1\">T \xE2\x80\x93 base</title>"),
            std::string::npos);
  EXPECT_NE(svg.find("aria-labelledby=\"diagram-title-1\""), std::string::npos);
}

TEST(BaseDiagramSvg, PutsThePinsWhereTheGeometrySaysSeenFromBelow) {
  for (const char* name : {"B7G", "B9A", "Octal", "Rimlock", "UX4", "UX6"}) {
    SCOPED_TRACE(name);
    const ubase::BaseGeometry* base = ubase::FindBaseGeometry(name);
    ASSERT_NE(base, nullptr);
    const std::vector<PinCentre> centres = Centres(Svg(Record(name, {"anode"})));
    ASSERT_EQ(centres.size(), base->pins);
    // Every pin on one circle about the middle of the drawing (180, 150), at its angle
    // clockwise from the bottom: x grows to the right and y downwards, so pin 1 lies left of
    // the mark.
    const double radius = std::hypot(centres[0].x - 180, centres[0].y - 150);
    for (std::size_t pin = 0; pin < base->pins; ++pin) {
      const double a = base->angles[pin] * 3.14159265358979 / 180.0;
      EXPECT_NEAR(centres[pin].x, 180 - radius * std::sin(a), 0.2) << "pin " << pin + 1;
      EXPECT_NEAR(centres[pin].y, 150 + radius * std::cos(a), 0.2) << "pin " << pin + 1;
    }
  }
}

TEST(BaseDiagramSvg, DrawsTheMarkOfEachBase) {
  const struct {
    const char* base;
    const char* mark;  // a piece of the drawing only that mark has
    bool present;
  } kCases[] = {
      {"Octal", "<rect class=\"key\"", true},
      {"Octal", "class=\"spigot\"", true},
      {"Loctal", "class=\"spigot metal\"", true},
      {"Rimlock", "class=\"pip\"", true},
      {"B9A", "<path class=\"pin-circle\"", true},  // the circle leaves the gap open
      {"B9A", "<rect class=\"key\"", false},
      {"UX4", "class=\"pin thick", true},
      {"B7G", "class=\"pin thick", false},
  };
  for (const auto& c : kCases) {
    const std::string svg = Svg(Record(c.base, {"anode"}));
    EXPECT_EQ(svg.find(c.mark) != std::string::npos, c.present) << c.base << " " << c.mark;
  }
  // The thick pins of a US base are its first and last.
  const std::string ux = Svg(Record("UX4", {"filament", "anode", "grid", "filament"}));
  EXPECT_EQ(All(ux, "<g class=\"pin thick heater\">").size(), 2u);
}

// The top cap is the pin line after the base's last pin; the description's words are prose.
TEST(BaseDiagramSvg, DrawsTheTopCapItsPinLineNames) {
  const std::vector<std::string> octal = {"metal shell", "heater", "anode", "grid 2", "grid 3",
                                          "n.c.",        "heater", "cathode"};
  const struct {
    std::vector<std::string> after;  // the lines after the octal base's eight
    std::vector<std::string> description;
    std::string cap;                   // the cap label; "" for none
    std::vector<std::string> extra;  // the lines listed in the other corner
  } kCases[] = {
      {{"top cap: grid 1"}, {}, "top cap g1", {}},
      {{"Kappe: Anode"}, {}, "top cap a", {}},
      {{"top cap: grid (triode)"}, {}, "top cap g1T", {}},
      {{"", "top cap: grid 4"}, {}, "top cap g4", {}},
      {{}, {"Top cap: grid 1."}, "", {}},
      {{"grid 1"}, {}, "", {"9 g1"}},
      {{"top cap: grid 1", "top cap: anode"}, {}, "top cap g1", {"10 a"}},
      {{"top cap: <img src=x>"}, {}, "top cap ?", {}},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> pins = octal;
    pins.insert(pins.end(), c.after.begin(), c.after.end());
    const std::string svg = Svg(Record("Octal", pins, c.description));
    const std::vector<std::string> caps = All(svg, "<text class=\"cap-label\"[^>]*>([^<]*)<");
    const std::string where = c.after.empty() ? c.description.back() : c.after.back();
    if (c.cap.empty()) {
      EXPECT_TRUE(caps.empty()) << where;
    } else {
      EXPECT_EQ(caps, std::vector<std::string>{c.cap}) << where;
    }
    EXPECT_EQ(All(svg, "<text class=\"extra\"[^>]*>([^<]*)<"), c.extra) << where;
  }
}

TEST(BaseDiagramSvg, ListsPinLinesBeyondTheBaseAndDrawsNoUnknownBase) {
  std::vector<std::string> pins(7, "n.c.");
  pins.push_back("anode");  // pin 8 on a base of seven
  EXPECT_EQ(All(Svg(Record("B7G", pins)), "<text class=\"extra\"[^>]*>([^<]*)<"),
            std::vector<std::string>{"8 a"});
  // More lines beyond the base than F7's corner holds: the table alone, as F7 gives the list.
  std::vector<std::string> many(9, "n.c.");
  many.insert(many.end(), {"anode", "grid", "cathode", "heater"});
  EXPECT_EQ(Svg(Record("B9A", many)), "");
  many.pop_back();
  EXPECT_NE(Svg(Record("B9A", many)), "");
  for (const char* base : {"", "Compactron", "Side contact"}) {
    EXPECT_EQ(Svg(Record(base, {"anode"})), "") << base;
  }
}

TEST(BaseDiagramSvg, EscapesWhatTheRecordHolds) {
  const std::string svg =
      Svg(Record("B9A", {"<script>", "\"><svg onload=x>", "anode"}, {"Top cap: </text>"}));
  // A cap line that cannot be read shows "?", never its text.
  std::vector<std::string> capped(9, "anode");
  capped.push_back("top cap: </text><script>");
  EXPECT_EQ(Svg(Record("B9A", capped)).find("<script"), std::string::npos);
  EXPECT_EQ(svg.find("<script"), std::string::npos);
  EXPECT_EQ(svg.find("onload=x>"), std::string::npos);
  EXPECT_EQ(svg.find("</text>\""), std::string::npos);
}

}  // namespace
