#include "ucatalog/page_text.h"

#include <string_view>

#include "platform/locale_text.h"

namespace ucatalog {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Control bytes in the catalog or a translation (ESC, BEL, ...) would act as commands on a
// printer or a terminal; the page leaves them out.
void AddText(std::string& page, std::string_view text) {
  for (char c : text) {
    if (!platform::IsControlByte(static_cast<unsigned char>(c))) page += c;
  }
}

void AddLine(std::string& page, std::string_view text) {
  AddText(page, text);
  page += kLineEnd;
}

void AddLabelled(std::string& page, std::string_view label, std::string_view value) {
  AddText(page, label);
  page += ' ';
  AddLine(page, value);
}

void AddPins(std::string& page, const CurrentComponent& component) {
  for (std::size_t pin = 1; pin <= kPinSlots; ++pin) {
    const auto& text = component.PinLines(pin);
    if (text.Empty()) continue;
    if (pin < 10) page += ' ';
    page += std::to_string(pin);
    page += ": ";
    AddLine(page, text);
  }
}

void AddDescription(std::string& page, const CurrentComponent& component) {
  const auto& lines = component.DescriptionLines;
  for (std::size_t slot = 1; slot <= kDescriptionSlots; ++slot) {
    const bool nextFilled = slot < kDescriptionSlots && !lines(slot + 1).Empty();
    if (!lines(slot).Empty() || nextFilled) AddLine(page, lines(slot));
  }
}

}  // namespace

std::string PageText(const CurrentComponent& component, const text::MessageTables& messages) {
  std::string page;
  AddLabelled(page, messages.Catalog(16), component.TypeName);
  AddLabelled(page, messages.Catalog(17), component.FunctionText);
  AddLabelled(page, messages.Catalog(18), component.BaseType);
  AddLine(page, "");
  AddLine(page, messages.Catalog(19));
  AddPins(page, component);
  AddLine(page, "");
  AddLine(page, messages.Catalog(20));
  AddDescription(page, component);
  return page;
}

}  // namespace ucatalog
