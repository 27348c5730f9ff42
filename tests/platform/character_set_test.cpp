#include "platform/character_set.h"

#include <gtest/gtest.h>
#include <langinfo.h>

#include <clocale>
#include <string>

namespace {

// Each case sets LC_CTYPE; the test puts the previous one back.
class CharacterSetTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = std::setlocale(LC_CTYPE, nullptr); }
  void TearDown() override { std::setlocale(LC_CTYPE, saved_.c_str()); }
  std::string saved_;
};

TEST_F(CharacterSetTest, UnsetPlainOrMissingLocalesFallBackToUtf8) {
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 here";
  struct Case {
    const char* lcAll;
    const char* lcCtype;
  };
  for (const Case c :
       {Case{nullptr, nullptr}, Case{"", ""}, Case{"C", nullptr}, Case{nullptr, "POSIX"},
        Case{"xx_NOWHERE.ISO-8859-1", nullptr}, Case{nullptr, "de"}}) {
    std::setlocale(LC_CTYPE, "C");
    EXPECT_TRUE(platform::SelectCharacterSet(c.lcAll, c.lcCtype))
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-");
    EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8");
  }
}

TEST_F(CharacterSetTest, LcAllComesBeforeLcCtype) {
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 here";
  EXPECT_TRUE(platform::SelectCharacterSet("C.UTF-8", "xx_NOWHERE"));
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
}

}  // namespace
