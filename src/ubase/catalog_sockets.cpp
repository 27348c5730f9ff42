#include "ubase/catalog_sockets.h"

#include <algorithm>
#include <utility>

#include "text/text_line.h"

namespace ubase {
namespace {

// The base as CompareWiring compares it: trimmed on the right, letter case left aside.
std::string BaseKey(std::string_view base) {
  const std::size_t last = base.find_last_not_of(" \t");
  std::string key(last == std::string_view::npos ? std::string_view() : base.substr(0, last + 1));
  for (char& c : key) c = text::LowerAscii(c);
  return key;
}

// Everything CompareWiring looks at, as bytes: two records with the same form compare alike
// with every other record.
std::string SocketForm(const SocketWiring& w) {
  std::string form = BaseKey(w.base);
  form += '\0';
  form += static_cast<char>(w.category);
  form += static_cast<char>(w.pinCount);
  for (std::size_t pin = 0; pin < w.pinCount; ++pin) {
    const PinReading& p = w.pins[pin];
    form += static_cast<char>(p.status);
    form += static_cast<char>(p.count);
    for (std::size_t e = 0; e < p.count; ++e) {
      const Electrode& electrode = p.electrodes[e];
      form += static_cast<char>(electrode.kind);
      form += static_cast<char>(electrode.number);
      form += static_cast<char>(electrode.system);
      form += static_cast<char>(electrode.side);
    }
  }
  return form;
}

}  // namespace

void CatalogSockets::Add(std::string_view name, SocketWiring wiring) {
  const auto [at, isNew] = sockets_.try_emplace(SocketForm(wiring), entriesOf_.size());
  if (isNew) entriesOf_.emplace_back();
  entriesOf_[at->second].push_back(entries_.size());
  std::string base = BaseKey(wiring.base);
  if (!base.empty()) byBase_[base].push_back(entries_.size());
  entries_.push_back({std::string(name), std::move(wiring), at->second});
}

bool CatalogSockets::Readable(std::size_t index) const {
  const SocketWiring& w = entries_[index].wiring;
  for (std::size_t pin = 0; pin < w.pinCount; ++pin) {
    if (w.pins[pin].status == PinStatus::Unknown) return false;
  }
  return true;
}

const std::unordered_map<std::size_t, WiringComparison>& CatalogSockets::FitsOf(
    std::size_t socket) {
  const auto [row, isNew] = fits_.try_emplace(socket);
  if (!isNew) return row->second;
  const SocketWiring& wanted = entries_[entriesOf_[socket].front()].wiring;
  const auto group = byBase_.find(BaseKey(wanted.base));
  if (group == byBase_.end()) return row->second;
  for (std::size_t other : group->second) {
    const std::size_t candidate = entries_[other].socket;
    if (entriesOf_[candidate].front() != other) continue;  // each socket once
    WiringComparison comparison = CompareWiring(wanted, entries_[other].wiring);
    if (comparison.fit != Fit::None) row->second.emplace(candidate, std::move(comparison));
  }
  return row->second;
}

std::vector<SocketMatch> CatalogSockets::MatchesFor(std::size_t index,
                                                    const std::vector<std::string>& named) {
  const Entry& wanted = entries_[index];
  SocketMatchList list(wanted.wiring, wanted.name, named);
  const std::unordered_map<std::size_t, WiringComparison>& fits = FitsOf(wanted.socket);
  // The records of the sockets that fit, offered in file order as the pass over the file
  // offers them.
  std::vector<std::pair<std::size_t, const WiringComparison*>> candidates;
  for (const auto& [socket, comparison] : fits) {
    for (std::size_t entry : entriesOf_[socket]) candidates.emplace_back(entry, &comparison);
  }
  std::sort(candidates.begin(), candidates.end());
  for (const auto& [entry, comparison] : candidates) {
    list.Offer(entries_[entry].name, entries_[entry].wiring, *comparison);
  }
  return std::move(list).Ranked();
}

}  // namespace ubase
