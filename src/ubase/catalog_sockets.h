// What fits the socket of every type of a catalog, for the web catalog's pages: the records are
// held in memory, given once in file order, and each answer is the one FindSocketMatches gives
// for that record over the same catalog. A family shares one pin-out, so the pins are compared
// once for each pair of distinct sockets (base, category and pins), not for each pair of records.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ubase/socket_match.h"

namespace ubase {

class CatalogSockets {
 public:
  // The next record of the file; its index is the number of records added before it.
  void Add(std::string_view name, SocketWiring wiring);

  // Whether the record's pin-out can be read, so that an answer means something.
  bool Readable(std::size_t index) const;

  // What fits the socket of the record, the best first; named: its named direct equivalents.
  std::vector<SocketMatch> MatchesFor(std::size_t index, const std::vector<std::string>& named);

 private:
  struct Entry {
    std::string name;
    SocketWiring wiring;
    std::size_t socket;  // the index of its distinct socket
  };

  // The sockets of the wanted socket's base that fit it, each with the comparison; made once
  // per distinct socket, and only the fits kept.
  const std::unordered_map<std::size_t, WiringComparison>& FitsOf(std::size_t socket);

  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> sockets_;  // a socket's form -> its index
  std::vector<std::vector<std::size_t>> entriesOf_;       // socket -> its entries, in file order
  std::unordered_map<std::string, std::vector<std::size_t>> byBase_;  // base -> entries
  std::unordered_map<std::size_t, std::unordered_map<std::size_t, WiringComparison>> fits_;
};

}  // namespace ubase
