// The page names of the web catalog: readable for plain names, and for any other byte a code
// that no file system, web server or shell misreads, and that two names never share.
#include "site/page_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace {

TEST(TypePageName, KeepsPlainNamesAndEncodesEveryOtherByte) {
  const struct {
    std::string name;
    std::string page;
  } kCases[] = {
      {"ECC83", "ECC83.html"},
      {"6L6GC", "6L6GC.html"},
      {"KT-88", "KT-88.html"},
      {"EL84/6BQ5", "EL84_2F6BQ5.html"},  // a slash would be a folder
      {"6L6 GC", "6L6_20GC.html"},
      {"CCa", "CC_61.html"},  // small letters: CCA and CCa are two pages everywhere
      {"A_B", "A_5FB.html"},  // the escape character itself is escaped
      {"../X", "_2E_2E_2FX.html"},
      {"-X", "_2DX.html"},  // no page name begins like an option
      {"R\x94HRE", "R_94HRE.html"},
      {"<B>\"'&", "_3CB_3E_22_27_26.html"},
      {"CON", "CO_4E.html"},  // device names of some file systems
      {"NUL", "NU_4C.html"},
      {"COM1", "COM_31.html"},
      {"LPT9", "LPT_39.html"},
      {"CONX", "CONX.html"},
  };
  for (const auto& c : kCases) EXPECT_EQ(site::TypePageName(c.name), c.page) << c.name;
}

TEST(TypePageName, TwoNamesNeverShareAPageEvenWhereLetterCaseIsIgnored) {
  std::set<std::string> pages;
  std::size_t names = 0;
  // Every printable byte alone, and beside a capital, a small letter and a digit.
  for (int b = 0x20; b <= 0xFF; ++b) {
    if (b == 0x7F) continue;
    const std::string c(1, static_cast<char>(b));
    for (const std::string& name : {c, "A" + c, "a" + c, c + "1"}) {
      std::string page = site::TypePageName(name);
      for (char& ch : page) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      pages.insert(page);
      ++names;
    }
  }
  std::set<std::string> distinct;
  for (int b = 0x20; b <= 0xFF; ++b) {
    if (b == 0x7F) continue;
    const std::string c(1, static_cast<char>(b));
    for (const std::string& name : {c, "A" + c, "a" + c, c + "1"}) distinct.insert(name);
  }
  EXPECT_EQ(pages.size(), distinct.size());
  for (const std::string& page : pages) {
    EXPECT_EQ(page.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_."), std::string::npos)
        << page;
  }
}

TEST(CategoryPageName, NumbersTheCategoryInTwoDigits) {
  EXPECT_EQ(site::CategoryPageName(0), "category-00.html");
  EXPECT_EQ(site::CategoryPageName(7), "category-07.html");
  EXPECT_EQ(site::CategoryPageName(64), "category-64.html");
}

}  // namespace
