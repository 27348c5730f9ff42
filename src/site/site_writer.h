// Writes the files of a site into its directory, DIR, and nothing outside it. DIR must be new,
// empty, or a site written before (it holds the marker file); a directory of other files is
// refused, so that a mistyped path never mixes pages into someone's files. A file that is there
// already is replaced whole (written under a temporary name and renamed into place), so a web
// server serving DIR meanwhile never sends half a page; a new one is written under its name. Finish removes whatever an earlier run wrote that this run did not: a type
// gone from the library loses its page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace site {

// The file in DIR that marks it as a site; it lists the language folders.
inline constexpr std::string_view kMarkerFile = ".zelvo-site";

class SiteWriter {
 public:
  // Makes DIR ready for a site of these language folders. An error line when it cannot.
  std::optional<std::string> Open(const std::string& dir, const std::vector<std::string>& languages);

  // Writes one file; the path is relative to DIR, its folders are made as needed.
  std::optional<std::string> Write(const std::string& relative, std::string_view bytes);

  // Removes what the site held before and this run did not write, then writes the marker.
  std::optional<std::string> Finish();

  std::size_t FilesWritten() const { return written_.size(); }
  std::uint64_t BytesWritten() const { return bytes_; }

 private:
  std::optional<std::string> MakeFolders(const std::string& relative);
  std::optional<std::string> RemoveStale(const std::string& folder);
  std::optional<std::string> WriteMarker(const std::vector<std::string>& languages);

  std::string dir_;
  std::vector<std::string> languages_;
  std::vector<std::string> oldLanguages_;
  std::set<std::string> written_;  // relative paths
  std::set<std::string> folders_;  // relative folders made or checked
  std::uint64_t bytes_ = 0;
};

}  // namespace site
