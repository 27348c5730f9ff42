#include "site/site_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/files.h"

namespace site {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMarkerHeading = "zelvo site";
constexpr std::string_view kTemporarySuffix = ".tmp";

// A language folder's name as the marker may list it: two small letters, so that a marker
// someone edited can never name a path outside DIR.
bool IsLanguageFolder(std::string_view name) {
  return name.size() == 2 && std::all_of(name.begin(), name.end(), [](char c) {
           return c >= 'a' && c <= 'z';
         });
}

std::string Failure(const std::string& what, const fs::path& path, int error) {
  return what + " " + path.string() + ": " + std::strerror(error);
}

// The language folders a marker file lists; nothing when the file is no marker.
std::optional<std::vector<std::string>> ReadMarker(const fs::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::string line;
  if (!std::getline(in, line) || line != kMarkerHeading) return std::nullopt;
  std::vector<std::string> languages;
  while (std::getline(in, line)) {
    if (IsLanguageFolder(line)) languages.push_back(line);
  }
  return languages;
}

bool IsEmptyDirectory(const fs::path& path, std::error_code& error) {
  return fs::directory_iterator(path, error) == fs::directory_iterator();
}

}  // namespace

std::optional<std::string> SiteWriter::Open(const std::string& dir,
                                            const std::vector<std::string>& languages) {
  dir_ = dir;
  languages_ = languages;
  const fs::path root(dir);
  std::error_code error;
  const fs::file_status status = fs::status(root, error);
  if (!fs::exists(status)) {
    // Only DIR itself is made: a missing parent is a mistyped path, not something to create.
    if (!fs::create_directory(root, error)) return Failure("cannot make", root, error.value());
  } else if (!fs::is_directory(status)) {
    return root.string() + " is not a directory";
  } else if (std::optional<std::vector<std::string>> old = ReadMarker(root / kMarkerFile)) {
    oldLanguages_ = std::move(*old);
  } else {
    const bool empty = IsEmptyDirectory(root, error);
    if (error) return Failure("cannot read", root, error.value());
    if (!empty) {
      return root.string() +
             " holds other files and no site written by zelvo: give a new or an empty directory";
    }
  }
  // The marker lists the old folders too until Finish, so that a run that stops half-way
  // still owns every folder it may have left behind.
  std::vector<std::string> owned = oldLanguages_;
  for (const std::string& l : languages_) {
    if (std::find(owned.begin(), owned.end(), l) == owned.end()) owned.push_back(l);
  }
  return WriteMarker(owned);
}

std::optional<std::string> SiteWriter::MakeFolders(const std::string& relative) {
  const fs::path parent = fs::path(relative).parent_path();
  fs::path folder;
  for (const fs::path& part : parent) {
    folder /= part;
    const std::string key = folder.string();
    if (folders_.contains(key)) continue;
    const fs::path full = fs::path(dir_) / folder;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(full, error);
    if (!fs::exists(status)) {
      if (!fs::create_directory(full, error)) return Failure("cannot make", full, error.value());
    } else if (!fs::is_directory(status)) {
      // A link would lead the pages out of DIR; a file is in the way.
      return full.string() + " is not a folder of the site";
    }
    folders_.insert(key);
  }
  return std::nullopt;
}

namespace {

// Writes and closes the descriptor; the errno of the first step that failed, else 0.
int WriteAndClose(int fd, std::string_view bytes) {
  const bool wrote = platform::WriteAll(fd, bytes);
  const int writeError = errno;
  if (::close(fd) != 0 && wrote) return errno;
  return wrote ? 0 : writeError;
}

}  // namespace

std::optional<std::string> SiteWriter::Write(const std::string& relative, std::string_view bytes) {
  if (std::optional<std::string> error = MakeFolders(relative)) return error;
  const fs::path path = fs::path(dir_) / relative;
  // A page that is new is written under its own name: no reader can have been led to it yet.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd >= 0) {
    if (const int error = WriteAndClose(fd, bytes)) {
      ::unlink(path.c_str());
      return Failure("cannot write", path, error);
    }
  } else if (errno != EEXIST) {
    return Failure("cannot write", path, errno);
  } else {
    // One that is there is replaced whole: written under a temporary name, then renamed over
    // it, which replaces whatever has the name, a link included, without following it.
    const std::string temporary = path.string() + std::string(kTemporarySuffix);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("cannot write", path, errno);
    int error = WriteAndClose(fd, bytes);
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
      ::unlink(temporary.c_str());
      return Failure("cannot write", path, error);
    }
  }
  written_.insert(relative);
  bytes_ += bytes.size();
  return std::nullopt;
}

std::optional<std::string> SiteWriter::RemoveStale(const std::string& language) {
  const fs::path root(dir_);
  std::vector<fs::path> stale;
  std::error_code error;
  const fs::file_status status = fs::symlink_status(root / language, error);
  if (!fs::exists(status)) return std::nullopt;
  if (!fs::is_directory(status)) {
    // Not a folder this run wrote into: a link is removed, never what it leads to.
    fs::remove(root / language, error);
    return error ? std::optional(Failure("cannot remove", root / language, error.value()))
                 : std::nullopt;
  }
  // Links are not followed: what a link in the folder points at is never touched.
  fs::recursive_directory_iterator it(root / language, error), end;
  if (error) return Failure("cannot read", root / language, error.value());
  for (; it != end; it.increment(error)) {
    if (error) return Failure("cannot read", root / language, error.value());
    const std::string relative = fs::relative(it->path(), root).string();
    const bool folder = it->is_directory(error) && !it->is_symlink(error);
    if (folder ? folders_.contains(relative) : written_.contains(relative)) continue;
    stale.push_back(it->path());
    if (folder) it.disable_recursion_pending();
  }
  for (const fs::path& path : stale) {
    fs::remove_all(path, error);
    if (error) return Failure("cannot remove", path, error.value());
  }
  return std::nullopt;
}

std::optional<std::string> SiteWriter::WriteMarker(const std::vector<std::string>& languages) {
  std::string text(kMarkerHeading);
  text += '\n';
  for (const std::string& l : languages) text += l + '\n';
  // The marker is not one of the pages: it is written without being counted.
  const std::uint64_t bytes = bytes_;
  std::optional<std::string> error = Write(std::string(kMarkerFile), text);
  written_.erase(std::string(kMarkerFile));
  bytes_ = bytes;
  return error;
}

std::optional<std::string> SiteWriter::Finish() {
  for (const std::string& language : languages_) {
    if (std::optional<std::string> error = RemoveStale(language)) return error;
  }
  const fs::path root(dir_);
  for (const std::string& old : oldLanguages_) {
    if (std::find(languages_.begin(), languages_.end(), old) != languages_.end()) continue;
    std::error_code error;
    fs::remove_all(root / old, error);
    if (error) return Failure("cannot remove", root / old, error.value());
  }
  return WriteMarker(languages_);
}

}  // namespace site
