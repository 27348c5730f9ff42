// Feeds arbitrary bytes to the help reader and the package-information reader: the input is
// both the help file and the package information file. Section "3" and the package
// information are shown in the help window, then the contents menu is opened and one of its
// entries chosen (as many Down keys as the input's last byte says, modulo 21).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_support.h"
#include "platform/console.h"
#include "uhelp/help_viewer.h"

namespace {

constexpr std::uint8_t kDown = 80;

// Runs one help screen with the scripted keys; the keys must be enough for it to end.
template <typename Show>
void WithKeys(std::string_view keys, Show show) {
  fuzzsupport::UiContext context;
  context.console.Type(keys);
  show(context.ui);
  if (context.console.KeysLeft() != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::Installation& install = fuzzsupport::Installation::Get();
  install.Write("help/zelvo_en.hlp", data, size);
  install.Write("library/info_en.txt", data, size);
  const text::MessageTables& messages = fuzzsupport::Messages();

  WithKeys("\r", [&](ucommon::Ui& ui) { uhelp::HelpWindow(ui, messages, "3"); });
  WithKeys("\x1b", [&](ucommon::Ui& ui) { uhelp::HelpWindow(ui, messages, "p"); });
  WithKeys("\x1b", [&](ucommon::Ui& ui) { uhelp::HelpContents(ui, messages); });
  // Enter in the menu; then Enter for the help window when an entry was shown. The menu may
  // be empty, so the second Enter may find nobody waiting: that ends the session.
  const int downs = size == 0 ? 0 : data[size - 1] % 21;
  try {
    fuzzsupport::UiContext context;
    for (int i = 0; i < downs; ++i) context.console.PressScan(kDown);
    context.console.Type("\r\r");
    uhelp::HelpContents(context.ui, messages);
  } catch (const platform::EndOfSession&) {
  }
  return 0;
}
