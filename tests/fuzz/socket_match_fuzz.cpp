// Feeds arbitrary bytes as a catalog file to the electrode model and the socket match: every
// pin line of every record is read into electrodes, every record's base is drawn, and what
// fits the first record's socket is found in one pass, whose result must keep its promises
// (the type itself left out, each name once, the best first).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "fuzz_support.h"
#include "platform/text_file.h"
#include "ubase/base_diagram.h"
#include "ubase/socket_match.h"
#include "ucatalog/catalog_file.h"

namespace {

void CheckPins(const ucatalog::CurrentComponent& record) {
  for (std::size_t pin = 1; pin <= ucatalog::kPinSlots; ++pin) {
    const ubase::PinReading reading = ubase::ReadPinLine(record.PinLines(pin).View());
    const std::string code = ubase::PinCode(reading);
    switch (reading.status) {
      case ubase::PinStatus::Empty:
        if (reading.count != 0 || !code.empty()) std::abort();
        break;
      case ubase::PinStatus::Unknown:
        if (reading.count != 0 || code != "?") std::abort();
        break;
      case ubase::PinStatus::Read:
        if (reading.count == 0 || code.empty() || code.find('?') != std::string::npos) {
          std::abort();
        }
        break;
    }
    if (!(reading == reading)) std::abort();
  }
  const ubase::DiagramRows rows =
      ubase::DrawBaseDiagram(ubase::FindBaseGeometry(record.BaseType.View()), record, "Pins:", "cap");
  for (const std::string& row : rows) {
    if (row.size() != static_cast<std::size_t>(ubase::kDiagramColumns)) std::abort();
  }
}

// The group of a match: exact with the same heater, exact with another, then with differences.
int Rank(const ubase::SocketMatch& m) {
  if (m.fit != ubase::Fit::Exact) return 2;
  return m.heaterMatch == ubase::HeaterMatch::Same ? 0 : 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::Installation& install = fuzzsupport::Installation::Get();
  const std::string path = install.Write("library/zelvo_en.edf", data, size);

  auto first = std::make_unique<ucatalog::CurrentComponent>();
  std::string firstName;
  {
    platform::LineReader reader;
    if (!reader.Open(path)) std::abort();
    ucatalog::RecordReader records(reader, "");
    std::string name;
    bool any = false;
    while (records.FindAny(name)) {
      auto record = std::make_unique<ucatalog::CurrentComponent>();
      records.ReadRecord(*record);
      CheckPins(*record);
      if (!any) {
        *first = *record;
        firstName = name;
        any = true;
      }
    }
    if (!any) return 0;
  }

  const ubase::SocketWiring wanted = ubase::WiringOf(*first);
  platform::LineReader reader;
  if (!reader.Open(path)) std::abort();
  const ucatalog::TypeNameString wantedName(firstName);
  const std::vector<ubase::SocketMatch> matches =
      ubase::FindSocketMatches(reader, wanted, wantedName.View(), ubase::NamedEquivalents(*first));
  std::set<std::string> names;
  int rank = 0;
  for (const ubase::SocketMatch& m : matches) {
    if (m.fit == ubase::Fit::None || m.name.View() == wantedName.View()) std::abort();
    if (!names.insert(m.name.Str()).second) std::abort();
    if (Rank(m) < rank) std::abort();
    rank = Rank(m);
    if (ubase::MatchEntry(m, wanted.heater).size() > 19) std::abort();
    if (m.fit == ubase::Fit::Differs && m.differences.empty()) std::abort();
    if (m.fit == ubase::Fit::Exact && !m.differences.empty()) std::abort();
  }
  return 0;
}
