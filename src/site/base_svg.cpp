#include "site/base_svg.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "site/html_text.h"
#include "ubase/base_diagram.h"
#include "ubase/base_geometry.h"
#include "ubase/electrode_model.h"

namespace site {
namespace {

using ubase::BaseGeometry;
using ubase::BaseMark;
using ubase::ElectrodeKind;

// The drawing's frame, in user units: the base in the middle, room for labels on either side.
constexpr double kWidth = 360, kHeight = 300;
constexpr double kCentreX = 180, kCentreY = 150;
constexpr double kRimRadius = 118, kPinCircleRadius = 78;
constexpr double kPinRadius = 10, kThickPinRadius = 13;
constexpr double kSpigotRadius = 26;

struct Point {
  double x;
  double y;
};

// The point at this angle (clockwise seen from below, from the bottom) on a circle: the
// geometry's own convention, as F7 places its cells.
Point OnCircle(double degrees, double radius) {
  const double a = degrees * std::numbers::pi / 180.0;
  return {kCentreX - radius * std::sin(a), kCentreY + radius * std::cos(a)};
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string s = text;
  if (s.ends_with(".0")) s.resize(s.size() - 2);
  return s;
}

std::string At(Point p) {
  return "x=\"" + Number(p.x) + "\" y=\"" + Number(p.y) + "\"";
}

bool IsHeaterPin(const ubase::PinReading& pin) {
  return pin.Has(ElectrodeKind::Heater) || pin.Has(ElectrodeKind::HeaterCentreTap) ||
         pin.Has(ElectrodeKind::HeaterTap);
}

// The pin circle, dotted; a gap base leaves its empty position out.
void DrawPinCircle(const BaseGeometry& base, std::string& svg) {
  if (base.mark != BaseMark::Gap) {
    svg += "<circle class=\"pin-circle\" cx=\"" + Number(kCentreX) + "\" cy=\"" +
           Number(kCentreY) + "\" r=\"" + Number(kPinCircleRadius) + "\"/>";
    return;
  }
  const double half = base.angles[0] / 2;  // half a step either side of the empty position
  const Point from = OnCircle(half, kPinCircleRadius);
  const Point to = OnCircle(360.0 - half, kPinCircleRadius);
  svg += "<path class=\"pin-circle\" d=\"M" + Number(from.x) + " " + Number(from.y) + " A" +
         Number(kPinCircleRadius) + " " + Number(kPinCircleRadius) + " 0 1 1 " + Number(to.x) +
         " " + Number(to.y) + "\"/>";
}

void DrawMark(const BaseGeometry& base, std::string& svg) {
  switch (base.mark) {
    case BaseMark::OctalKey:
    case BaseMark::LoctalKey: {
      const std::string kind = base.mark == BaseMark::LoctalKey ? "spigot metal" : "spigot";
      svg += "<circle class=\"" + kind + "\" cx=\"" + Number(kCentreX) + "\" cy=\"" +
             Number(kCentreY) + "\" r=\"" + Number(kSpigotRadius) + "\"/>";
      // The key ridge points at the mark at the bottom.
      svg += "<rect class=\"key\" x=\"" + Number(kCentreX - 5) + "\" y=\"" +
             Number(kCentreY + kSpigotRadius - 1) + "\" width=\"10\" height=\"9\"/>";
      break;
    }
    case BaseMark::RimPip: {
      const Point pip = OnCircle(0.0, kRimRadius);
      svg += "<circle class=\"pip\" cx=\"" + Number(pip.x) + "\" cy=\"" + Number(pip.y) +
             "\" r=\"6\"/>";
      break;
    }
    case BaseMark::Gap:
    case BaseMark::HeaterPins:
      break;
  }
}

// The label beside its pin, away from the middle, as F7 places it: left of the pins on the
// left, right of those on the right, above or below those at the top and bottom.
void DrawLabel(Point pin, double radius, std::string_view text, std::string& svg) {
  const double dx = pin.x - kCentreX;
  Point at = pin;
  std::string anchor = "middle";
  if (dx < -radius) {
    at.x -= radius + 5;
    anchor = "end";
  } else if (dx > radius) {
    at.x += radius + 5;
    anchor = "start";
  } else {
    at.y += pin.y < kCentreY ? -(radius + 9) : radius + 10;
  }
  svg += "<text class=\"label\" " + At(at) + " text-anchor=\"" + anchor + "\">";
  AppendHtmlText(text, svg);
  svg += "</text>";
}

void DrawPins(const BaseGeometry& base, const SiteRecord& record, std::string& svg) {
  for (std::size_t pin = 1; pin <= base.pins; ++pin) {
    const std::string_view line =
        pin <= record.pins.size() ? std::string_view(record.pins[pin - 1]) : std::string_view();
    const ubase::PinReading reading = ubase::ReadPinLine(line);
    const bool thick = base.mark == BaseMark::HeaterPins && (pin == 1 || pin == base.pins);
    const double radius = thick ? kThickPinRadius : kPinRadius;
    const Point p = OnCircle(base.angles[pin - 1], kPinCircleRadius);
    std::string kind = "pin";
    if (thick) kind += " thick";
    if (IsHeaterPin(reading)) kind += " heater";
    svg += "<g class=\"" + kind + "\"><circle cx=\"" + Number(p.x) + "\" cy=\"" + Number(p.y) +
           "\" r=\"" + Number(radius) + "\"/><text class=\"number\" " + At(p) +
           " text-anchor=\"middle\">" + std::to_string(pin) + "</text>";
    const std::string code = ubase::PinCode(reading);
    if (!code.empty()) DrawLabel(p, radius, code, svg);
    svg += "</g>";
  }
}

// The top cap in the top right corner, with its electrode.
void DrawTopCap(const ubase::PinReading& cap, const SiteTexts& texts, std::string& svg) {
  const std::string code = ubase::PinCode(cap);
  svg += "<g class=\"cap\"><circle cx=\"" + Number(kWidth - 24) + "\" cy=\"24\" r=\"10\"/>";
  svg += "<text class=\"cap-label\" x=\"" + Number(kWidth - 40) + "\" y=\"24\" text-anchor=\"end\">";
  AppendHtmlEscaped(texts.topCap, svg);
  svg += ' ';
  AppendHtmlText(code, svg);
  svg += "</text></g>";
}

// Pin lines beyond the base's pins, as F7 shows them: the first top cap in the top right
// corner, any other line listed with its number in the top left corner.
void DrawExtraPins(const BaseGeometry& base, const SiteRecord& record, const SiteTexts& texts,
                   std::string& svg) {
  double y = 18;
  bool capDrawn = false;
  for (std::size_t pin = base.pins + 1; pin <= record.pins.size(); ++pin) {
    if (record.pins[pin - 1].empty()) continue;
    const ubase::PinReading reading = ubase::ReadPinLine(record.pins[pin - 1]);
    if (reading.cap && !capDrawn) {
      DrawTopCap(reading, texts, svg);
      capDrawn = true;
      continue;
    }
    svg += "<text class=\"extra\" x=\"8\" y=\"" + Number(y) + "\">" + std::to_string(pin) + " ";
    AppendHtmlText(ubase::PinCode(reading), svg);
    svg += "</text>";
    y += 16;
  }
}

void DrawLegend(const SiteTexts& texts, std::string& svg) {
  svg += "<g class=\"legend\"><circle class=\"heater-key\" cx=\"" + Number(kWidth - 120) +
         "\" cy=\"" + Number(kHeight - 14) + "\" r=\"6\"/><text x=\"" + Number(kWidth - 108) +
         "\" y=\"" + Number(kHeight - 14) + "\">";
  AppendHtmlEscaped(texts.heaterPin, svg);
  svg += "</text></g>";
}

// As F7 draws it: the lines beyond the base's pins (top caps) fit in its corner.
bool DrawingShowsEveryPin(const BaseGeometry& base, const SiteRecord& record) {
  std::size_t beyond = 0;
  for (std::size_t pin = base.pins + 1; pin <= record.pins.size(); ++pin) {
    if (!record.pins[pin - 1].empty()) ++beyond;
  }
  return beyond <= ubase::kCornerLines;
}

}  // namespace

std::string BaseDiagramSvg(const SiteRecord& record, const DiagramLabels& labels) {
  const BaseGeometry* base = ubase::FindBaseGeometry(record.base);
  if (base == nullptr || !DrawingShowsEveryPin(*base, record)) return "";
  std::string svg;
  svg.reserve(4096);
  const std::string titleId = "diagram-title-" + std::string(labels.id);
  svg += "<svg class=\"base-diagram\" viewBox=\"0 0 " +
         Number(kWidth) + " " + Number(kHeight) + "\" role=\"img\" aria-labelledby=\"" + titleId +
         "\"><title id=\"" + titleId + "\">";
  AppendHtmlEscaped(labels.title, svg);
  svg += "</title><circle class=\"rim\" cx=\"" + Number(kCentreX) + "\" cy=\"" +
         Number(kCentreY) + "\" r=\"" + Number(kRimRadius) + "\"/>";
  DrawPinCircle(*base, svg);
  DrawMark(*base, svg);
  DrawPins(*base, record, svg);
  DrawExtraPins(*base, record, *labels.texts, svg);
  DrawLegend(*labels.texts, svg);
  svg += "</svg>";
  return svg;
}

}  // namespace site
