// zelvo site, run on a small installation of its own: the pages it writes for each language,
// every record of a name on one page in file order, hostile catalog text escaped, the search
// data, a refresh after a type left the library, and the errors of a bad directory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/catalog_fixture.h"
#include "support/companion_installation.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "usubst/substitution_marks.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::ProgramResult;
using testsupport::SubstitutionRecord;

// Builds the text of one language's catalog. Category 1 is the name passed in, so two languages
// can differ there; category 2 is fixed. With EL84 there are four records under three names, in
// the order ECC83, EL84, and the one full of markup. The tests of the data files count on that
// order, as they look types up by the positions 0, 1 and 2.
std::string Catalog(const std::string& category, bool withEl84) {
  std::vector<std::string> lines = {
      "RECS 4", "DSCR Test <catalog>", "CTGR", category, "Power pentodes", "END",
      "CPNM ECC83", "CPCT 1", "CPDS Double triode, mu 100", "CPPC B9A", "CPPN", "anode (a')",
      "grid (g')", "cathode (k')", "heater", "heater", "END", "CPLD", "Heater 6.3 V 0.3 A",
      "END"};
  // Two records share the name EL84 but differ in description and pins, so a page that drops one
  // or swaps them shows it. Both leave the CPLD block empty, which is the case of a type without
  // heater data.
  if (withEl84) {
    for (const char* l : {"CPNM EL84", "CPCT 2", "CPDS First record", "CPPC B9A", "CPPN",
                          "i.c.", "grid 1", "END", "CPLD", "END", "CPNM EL84", "CPCT 2",
                          "CPDS Second record", "CPPC B9A", "CPPN", "anode", "END", "CPLD",
                          "END"}) {
      lines.push_back(l);
    }
  }
  // Markup characters stand in the name, the description, a pin line and a data line of this
  // record. Category 9 lies beyond the two listed above, so the record goes to category-00. The
  // byte \x94 is ö in code page 437 and has to reach the page as the UTF-8 bytes C3 B6.
  for (const char* l : {"CPNM <i>\"X&/1", "CPCT 9", "CPDS <script>alert(1)</script>",
                        "CPPC Octal", "CPPN", "<b>bold</b>", "END", "CPLD",
                        "R\x94hre \"quoted\" & <em>", "END"}) {
    lines.push_back(l);
  }
  return testsupport::Lines(lines);
}

// Each test gets a fresh installation under dir, which comes from the base class, and a separate
// directory out for the pages. Tests change files in dir before calling Run, since the program
// reads the library when it runs.
class SiteProgram : public ::testing::Test, public testsupport::CompanionInstallation {
 protected:
  using CompanionInstallation::Run;  // not the Run of ::testing::Test

  // Both languages hold the same three names and differ in the first category's name. Of the
  // designations in the table, CV4004, 12AX7 and 6BQ5 have no catalog record, which the tests of
  // unlinked substitutes and of aliases need.
  void SetUp() override {
    dir.Write("library/zelvo_en.edf", Catalog("Double triodes", true));
    dir.Write("library/zelvo_de.edf", Catalog("Doppeltrioden", true));
    dir.Write("library/subst.dat", SubstitutionRecord("CV4004", "ECC83") +
                                       SubstitutionRecord("ECC83", "12AX7") +
                                       SubstitutionRecord("EL84", "6BQ5"));
  }

  // Reads below out's "site" directory, so it serves just the tests that passed out / "site" to
  // the program, and only after Run.
  std::string Page(const std::string& relative) { return out.Read("site/" + relative); }

  testsupport::TempDir out;
};

// The total of 6 is three names times two languages: the two EL84 records count as one page.
TEST_F(SiteProgram, WritesEveryLanguageWithAPagePerNameAndCategory) {
  const ProgramResult result = Run({"site", out / "site"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_THAT(result.out, HasSubstr(out / "site" + ": "));
  EXPECT_THAT(result.out, HasSubstr("6 type pages in 2 languages"));
  for (const char* file :
       {"index.html", "style.css", "search.js", "en/index.html", "en/search-data.js",
        "en/heaters.html", "en/heater-data.js", "de/heaters.html",
        "en/types/ECC83.html", "en/types/EL84.html", "en/types/_3C_69_3E_22X_26_2F1.html",
        "en/categories/category-01.html", "en/categories/category-02.html",
        "en/categories/category-00.html", "de/index.html", "de/types/ECC83.html"}) {
    EXPECT_TRUE(fs::is_regular_file(out.Path() / "site" / file)) << file;
  }
  const std::string languages = Page("index.html");
  EXPECT_THAT(languages, HasSubstr("<a href=\"en/index.html\" hreflang=\"en\" lang=\"en\">English</a>"));
  EXPECT_THAT(languages, HasSubstr("<a href=\"de/index.html\" hreflang=\"de\" lang=\"de\">Deutsch</a>"));
  EXPECT_THAT(Page("de/index.html"), HasSubstr("<html lang=\"de\">"));
  EXPECT_THAT(Page("de/index.html"), HasSubstr("<a href=\"heaters.html\">Heizkreise</a>"));
  // The heading comes from the German catalog's own category list, while the page's file name is
  // the same number in both languages.
  EXPECT_THAT(Page("de/categories/category-01.html"), HasSubstr("<h1>Doppeltrioden</h1>"));
}

// Both positions are checked against npos before they are compared. As npos is the largest size_t,
// a missing second record would otherwise pass as coming after the first.
TEST_F(SiteProgram, PutsEveryRecordOfANameOnItsPageInFileOrder) {
  ASSERT_EQ(Run({"site", out / "site"}).exitCode, 0);
  const std::string page = Page("en/types/EL84.html");
  const std::size_t first = page.find("First record");
  const std::size_t second = page.find("Second record");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_THAT(page, HasSubstr("<title>EL84 \xE2\x80\x93 Zelvo tube catalog</title>"));
  EXPECT_THAT(page, HasSubstr("<h2>Record 2 / 2</h2>"));
  // The substitutes the table gives, linked when the catalog has the type.
  EXPECT_THAT(page, HasSubstr("<span class=\"unlisted\">6BQ5</span>"));
  // The pin number is the line's place in the CPPN block: the third line is the cathode, so it
  // stands beside 3, with its apostrophe escaped.
  EXPECT_THAT(Page("en/types/ECC83.html"),
              HasSubstr("<th scope=\"row\">3</th><td>cathode (k&#39;)</td>"));
}

TEST_F(SiteProgram, MarksSubstitutesDirectOrNearWithTheTablesNoteDirectFirst) {
  dir.Write("library/subst.dat", SubstitutionRecord("EL84", "6P14P") +
                                     SubstitutionRecord("EL84", "6BQ5") +
                                     SubstitutionRecord("EL84", "EL84M") +
                                     SubstitutionRecord("ECC83", "12AX7"));
  dir.Write("library/subst_notes.txt",
            usubst::FormatMarkLine("EL84", "6P14P", usubst::PairKind::Near,
                                   "a <b>close</b> one & more") + "\n" +
                usubst::FormatMarkLine("EL84", "6BQ5", usubst::PairKind::Direct, "") + "\n" +
                // A line that does not name its record's pair marks nothing.
                usubst::FormatMarkLine("EL84", "EL84X", usubst::PairKind::Direct, "") + "\n" +
                usubst::FormatMarkLine("ECC83", "12AX7", usubst::PairKind::Direct, "") + "\n");
  ASSERT_EQ(Run({"site", out / "site"}).exitCode, 0);
  const std::string page = Page("en/types/EL84.html");
  const std::size_t direct = page.find(
      "<li class=\"direct\"><span class=\"unlisted\">6BQ5</span> <span class=\"note\">(not in "
      "this catalog)</span> <span class=\"mark direct\">direct</span></li>");
  // The closing li directly after the note is part of the match, so a mark of either kind on EL84M
  // would make this search fail.
  const std::size_t unmarked = page.find(
      "<li><span class=\"unlisted\">EL84M</span> <span class=\"note\">(not in this "
      "catalog)</span></li>");
  const std::size_t near = page.find(
      ">6P14P</span> <span class=\"note\">(not in this catalog)</span> <span class=\"mark "
      "near\">near</span> <span class=\"note\">a &lt;b&gt;close&lt;/b&gt; one &amp; more</span>");
  ASSERT_NE(direct, std::string::npos) << page;
  ASSERT_NE(unmarked, std::string::npos) << page;
  ASSERT_NE(near, std::string::npos) << page;
  // The table lists 6P14P, 6BQ5, EL84M; the page must give 6BQ5, EL84M, 6P14P. The near one moves
  // from first to last, so file order alone cannot pass.
  EXPECT_LT(direct, unmarked);
  EXPECT_LT(unmarked, near);
}

TEST_F(SiteProgram, EscapesEveryTextOfTheCatalog) {
  ASSERT_EQ(Run({"site", out / "site"}).exitCode, 0);
  for (const char* file : {"en/types/_3C_69_3E_22X_26_2F1.html", "en/categories/category-00.html",
                           "en/index.html"}) {
    SCOPED_TRACE(file);
    const std::string page = Page(file);
    // The match includes the word alert, which leaves room for script tags that belong to the page
    // itself.
    EXPECT_THAT(page, Not(HasSubstr("<script>alert")));
    EXPECT_THAT(page, Not(HasSubstr("<i>")));
    EXPECT_THAT(page, Not(HasSubstr("<b>bold")));
    EXPECT_THAT(page, Not(HasSubstr("<em>")));
  }
  const std::string page = Page("en/types/_3C_69_3E_22X_26_2F1.html");
  // The checks above would also pass on a page that left the text out. These ask for the escaped
  // form, so the text must be there and still readable.
  EXPECT_THAT(page, HasSubstr("<h1>&lt;i&gt;&quot;X&amp;/1</h1>"));
  EXPECT_THAT(page, HasSubstr("R\xC3\xB6hre &quot;quoted&quot; &amp; &lt;em&gt;"));
  EXPECT_THAT(Page("en/index.html"), HasSubstr("Test &lt;catalog&gt;"));
}

TEST_F(SiteProgram, WritesTheSearchDataAsOneJsonDocument) {
  ASSERT_EQ(Run({"site", out / "site"}).exitCode, 0);
  std::string text = Page("en/search-data.js");
  const std::string prefix = "window.zelvoSearchData = ";
  // rfind with position 0 can match only at the start, so this is a test for the prefix. The
  // length taken below then drops the 25 characters of the prefix and the 2 of the closing
  // semicolon and newline.
  ASSERT_EQ(text.rfind(prefix, 0), 0u);
  ASSERT_TRUE(text.ends_with(";\n"));
  text = text.substr(prefix.size(), text.size() - prefix.size() - 2);
  const nlohmann::json data = nlohmann::json::parse(text);
  // Three entries for four records: the search data lists names, and EL84 appears once.
  ASSERT_EQ(data["types"].size(), 3u);
  EXPECT_EQ(data["types"][0], nlohmann::json({"ECC83", "types/ECC83.html",
                                              "Double triode, mu 100", "", ""}));
  // The matcher's key where it differs from the name: letter case does not count.
  EXPECT_EQ(data["types"][2][0], "<i>\"X&/1");
  // ECC83 has an empty string in this place because its key equals its name. Here the key has a
  // capital I, so it is written out. Both stay unescaped, as this is JSON and not HTML.
  EXPECT_EQ(data["types"][2][3], "<I>\"X&/1");
  // The suffixes the matcher takes off for a name's stem, for the script to do the same.
  const std::vector<std::string> suffixes = data["suffixes"].get<std::vector<std::string>>();
  for (const char* suffix : {"GT", "GTA", "A", "W"}) {
    EXPECT_NE(std::find(suffixes.begin(), suffixes.end(), suffix), suffixes.end()) << suffix;
  }
  // The table's designation no type carries leads to the type it gives.
  EXPECT_EQ(data["aliases"], nlohmann::json::parse(R"([["CV4004", [0]]])"));
}

// The document of a data file "window.NAME = DOCUMENT;\n"; null when it is not of that form.
nlohmann::json DataDocument(const std::string& text, const std::string& variable) {
  const std::string prefix = "window." + variable + " = ";
  // Returning nullptr makes a JSON null, which the caller can test with is_object. Malformed JSON
  // in a file of the right form throws from parse instead, and that fails the test too.
  if (text.rfind(prefix, 0) != 0 || !text.ends_with(";\n")) return nullptr;
  return nlohmann::json::parse(text.substr(prefix.size(), text.size() - prefix.size() - 2));
}

TEST_F(SiteProgram, WritesEachTypesHeaterForTheHeaterPage) {
  ASSERT_EQ(Run({"site", out / "site"}).exitCode, 0);
  const nlohmann::json data = DataDocument(Page("en/heater-data.js"), "zelvoHeaterData");
  ASSERT_TRUE(data.is_object());
  // In the order of the search data's types: ECC83 (6.3 V 0.3 A), EL84, the third type; the
  // records give no current.
  ASSERT_EQ(data["tubes"].size(), 3u);
  // 6.3 V and 0.3 A are written in thousandths as whole numbers: 6300 and 300. EL84 keeps an entry
  // with an empty list, so that positions here still match those of the search data.
  EXPECT_EQ(data["tubes"][0], nlohmann::json::parse("[0, [[6300, 300]]]"));
  EXPECT_EQ(data["tubes"][1], nlohmann::json::parse("[0, []]"));
  EXPECT_EQ(data["ratings"].front(), 250);
  EXPECT_FALSE(data["comma"].get<bool>());
  EXPECT_TRUE(DataDocument(Page("de/heater-data.js"), "zelvoHeaterData")["comma"].get<bool>());
}

TEST_F(SiteProgram, ARefreshRemovesThePageOfATypeThatLeftTheLibrary) {
  ASSERT_EQ(Run({"site", out / "site"}).exitCode, 0);
  // Without this check the test could pass on a first run that never wrote the page.
  ASSERT_TRUE(fs::exists(out.Path() / "site/en/types/EL84.html"));
  // The English catalog loses one type and the German one goes altogether, so the second run has
  // to remove a single page and a whole language folder. It writes into the directory the first
  // run filled, which is accepted because it holds a site.
  dir.Write("library/zelvo_en.edf", Catalog("Double triodes", false));
  fs::remove(dir / "library/zelvo_de.edf");
  const ProgramResult result = Run({"site", out / "site"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_FALSE(fs::exists(out.Path() / "site/en/types/EL84.html"));
  EXPECT_TRUE(fs::exists(out.Path() / "site/en/types/ECC83.html"));
  EXPECT_FALSE(fs::exists(out.Path() / "site/de"));
  EXPECT_THAT(Page("index.html"), Not(HasSubstr("de/index.html")));
}

// Both catalogs are installed, so the missing en folder is due to the option and not to a missing
// library file.
TEST_F(SiteProgram, OneLanguageWithLang) {
  const ProgramResult result = Run({"--lang", "de", "site", out / "site"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(fs::exists(out.Path() / "site/de/types/ECC83.html"));
  EXPECT_FALSE(fs::exists(out.Path() / "site/en"));
}

TEST_F(SiteProgram, ReportsABadDirectoryOnOneLine) {
  out.Write("mine/letter.txt", "mine");
  const struct {
    std::vector<std::string> arguments;
    // An empty error means that the message is checked by a part of its text and not as a whole.
    std::string error;
  } kCases[] = {
      {{"site"}, "zelvo: site needs a directory; see zelvo --help\n"},
      {{"site", ""}, "zelvo: site: the directory is empty; see zelvo --help\n"},
      {{"site", out / "mine"},
       "zelvo: " + out / "mine" +
           " holds other files and no site written by zelvo: give a new or an empty directory\n"},
      {{"site", out / "no/such"},
       "zelvo: cannot make " + out / "no/such" + ": No such file or directory\n"},
      {{"--lang", "fr", "site", out / "fr"}, ""},  // checked below: no catalog for fr
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.arguments.back());
    const ProgramResult result = Run(c.arguments);
    // Every case ends with exit code 2 and nothing on standard output; the message goes to
    // standard error alone.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    if (!c.error.empty()) {
      EXPECT_EQ(result.err, c.error);
    } else {
      EXPECT_THAT(result.err, HasSubstr("no catalog for the language \"fr\""));
    }
  }
  // The refusal has to come before anything is written: the foreign file keeps its content and no
  // index page appears beside it.
  EXPECT_EQ(out.Read("mine/letter.txt"), "mine");
  EXPECT_FALSE(fs::exists(out.Path() / "mine/index.html"));
}

}  // namespace
