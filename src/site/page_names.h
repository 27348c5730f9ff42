// The file names of the site's pages. A type name may hold any byte of code page 437 ("/",
// blanks, quotes, letters in either case), and the site must unpack on any file system and be
// served by any web server, so a page name keeps only capital ASCII letters, digits and the
// hyphen; every other byte is written "_" and its two hex digits. Two names never share a page,
// not even on a file system that ignores letter case, and no name becomes a device name there.
#pragma once

#include <string>
#include <string_view>

namespace site {

// "ECC83" gives "ECC83.html", "EL84/6BQ5" gives "EL84_2F6BQ5.html", "CCa" gives "CC_61.html".
std::string TypePageName(std::string_view cp437Name);

// The page of a category: "category-07.html".
std::string CategoryPageName(int category);

}  // namespace site
