// The translator's files under data/language/: the template lists the program's texts, the
// German translation covers them all, and the catalog the build stages from it keeps the
// layout the screens rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "text/messages.h"
#include "text/translation.h"
#include "support/po_file.h"
#include "support/temp_dir.h"

namespace {

const std::string kLanguageDir = std::string(ZELVO_SOURCE_DIR) + "/data/language/";

std::set<std::string> DefaultTexts() {
  std::set<std::string> texts;
  const text::MessageTables tables;
  for (const text::MessageTable* table : tables.Tables()) {
    for (const text::Message& m : table->messages) texts.emplace(m.defaultText);
  }
  return texts;
}

// The entries of a PO file without its header entry.
std::vector<testsupport::PoEntry> Messages(const std::string& file) {
  std::vector<testsupport::PoEntry> entries = testsupport::ReadPoFile(kLanguageDir + file);
  std::erase_if(entries, [](const testsupport::PoEntry& e) { return e.msgid.empty(); });
  return entries;
}

// The reader that the checks below rest on refuses what msgfmt refuses: an entry whose msgstr
// is missing, wherever it stands, so a template that cannot be built fails here too.
TEST(LanguageFiles, TheReaderRefusesAnEntryWithoutItsMsgstr) {
  const std::string head =
      "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
  struct Case {
    const char* what;
    std::string body;
    bool readable;
  };
  const std::vector<Case> cases = {
      {"every entry complete", "msgid \"Menu\"\nmsgstr \"\"\n\nmsgid \"Help\"\nmsgstr \"\"\n",
       true},
      {"a msgid continued on the next line", "msgid \"\"\n\"Me\"\n\"nu\"\nmsgstr \"\"\n", true},
      {"msgstr missing in the middle", "msgid \"Menu\"\n\nmsgid \"Help\"\nmsgstr \"\"\n", false},
      {"msgstr missing before a comment",
       "msgid \"Menu\"\n\n#. ucatalog.message01\nmsgid \"Help\"\nmsgstr \"\"\n", false},
      {"msgstr missing at the end", "msgid \"Menu\"\nmsgstr \"\"\n\nmsgid \"Help\"\n", false},
      {"msgstr twice", "msgid \"Menu\"\nmsgstr \"\"\nmsgstr \"Men\"\n", false},
  };
  for (const Case& c : cases) {
    const testsupport::TempDir dir;
    const std::string path = dir.Write("xx.po", head + c.body);
    if (c.readable) {
      std::vector<testsupport::PoEntry> entries;
      EXPECT_NO_THROW(entries = testsupport::ReadPoFile(path)) << c.what;
      ASSERT_GE(entries.size(), 2u) << c.what;
      EXPECT_EQ(entries[1].msgid, "Menu") << c.what;
    } else {
      EXPECT_THROW(testsupport::ReadPoFile(path), std::runtime_error) << c.what;
    }
  }
}

TEST(LanguageFiles, TheTemplateListsEveryDefaultTextExactlyOnce) {
  std::multiset<std::string> listed;
  for (const testsupport::PoEntry& e : Messages("zelvo.pot")) {
    listed.insert(e.msgid);
    EXPECT_EQ(listed.count(e.msgid), 1u) << "listed twice: " << e.msgid;
    EXPECT_EQ(e.msgstr, "") << e.msgid;
  }
  const std::set<std::string> texts = DefaultTexts();
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), texts);
}

TEST(LanguageFiles, TheGermanTranslationTranslatesEveryTextOfTheTemplate) {
  std::set<std::string> templateTexts;
  for (const testsupport::PoEntry& e : Messages("zelvo.pot")) templateTexts.insert(e.msgid);
  std::set<std::string> translated;
  for (const testsupport::PoEntry& e : Messages("de.po")) {
    EXPECT_TRUE(templateTexts.contains(e.msgid)) << "not in the template: " << e.msgid;
    EXPECT_FALSE(e.fuzzy) << e.msgid;
    EXPECT_NE(e.msgstr, "") << e.msgid;
    translated.insert(e.msgid);
  }
  EXPECT_EQ(translated, templateTexts);
}

// The message tables translated by the staged German catalog, beside the English ones.
class StagedGermanCatalog : public ::testing::Test {
 protected:
  void SetUp() override {
    text::TranslateMessages(german, std::string(ZELVO_STAGE_DIR) + "/language/zelvo_de.mo");
    for (const text::MessageTable* table : german.Tables()) {
      for (const text::Message& m : table->messages) {
        byKey.emplace(std::string(m.key), &m);
      }
    }
  }

  const text::Message& At(const std::string& key) const { return *byKey.at(key); }

  text::MessageTables german;
  std::map<std::string, const text::Message*> byKey;
};

std::size_t Visible(const std::string& text) {
  return text.size() - static_cast<std::size_t>(std::count(text.begin(), text.end(), '<')) -
         static_cast<std::size_t>(std::count(text.begin(), text.end(), '>'));
}

// The "<" ">" pairs in order, none nested or left open.
std::vector<std::string> Marked(std::string_view text) {
  std::vector<std::string> marked;
  std::size_t open = text.find_first_of("<>");
  while (open != std::string_view::npos) {
    const std::size_t close = text.find_first_of("<>", open + 1);
    if (text[open] != '<' || close == std::string_view::npos || text[close] != '>') {
      return {"unbalanced"};
    }
    marked.emplace_back(text.substr(open + 1, close - open - 1));
    open = text.find_first_of("<>", close + 1);
  }
  return marked;
}

TEST_F(StagedGermanCatalog, HoldsCodePage437Text) {
  EXPECT_EQ(At("uhelp.message07").current,
            "Schlie\xe1"
            "en");
  EXPECT_EQ(At("ucatalog.message06").current, "Elektronenr\x94hren-Katalog");
}

TEST_F(StagedGermanCatalog, TranslatesEveryMessageButTheDesignations) {
  const std::set<std::string> sameInGerman = {"CV", "M2", "VT", "VT-", "<Enter> OK"};
  for (const auto& [key, m] : byKey) {
    if (sameInGerman.contains(std::string(m->defaultText))) {
      EXPECT_EQ(m->current, m->defaultText) << key;
    } else {
      EXPECT_NE(m->current, m->defaultText) << key;
    }
  }
}

TEST_F(StagedGermanCatalog, MarksTheSameNumberOfKeysAsTheEnglishTexts) {
  for (const auto& [key, m] : byKey) {
    const std::vector<std::string> german = Marked(m->current);
    EXPECT_EQ(german.size(), Marked(m->defaultText).size()) << key << ": " << m->current;
    EXPECT_TRUE(std::ranges::find(german, "unbalanced") == german.end()) << key;
  }
}

// German keyboards label Ctrl "Strg", and the menu writes it as German manuals do, "Strg+S";
// "S-" would read as Shift.
// The catalog calls its entries types ("Typ"), not components.
TEST_F(StagedGermanCatalog, SaysStrgForCtrlAndTypForAComponent) {
  for (const auto& [key, m] : byKey) {
    const std::string& text = m->current;
    // The menu's shortcuts are checked below; the list status line leaves Strg+Pos1 to the help.
    EXPECT_EQ(text.find("Ctrl"), std::string::npos) << key << ": " << text;
    EXPECT_EQ(text.find("Strg-"), std::string::npos) << key << ": " << text;
    for (std::size_t at = text.find("S-"); at != std::string::npos; at = text.find("S-", at + 1)) {
      EXPECT_TRUE(at > 0 && std::isalpha(static_cast<unsigned char>(text[at - 1])))
          << key << " writes a key as S-: " << text;
    }
    EXPECT_EQ(text.find("Bauteil"), std::string::npos) << key << ": " << text;
  }
  EXPECT_EQ(At("ucatalog.message59").current, "   Typ nicht gefunden!");
}

TEST_F(StagedGermanCatalog, MainMenuEntriesKeepTheirWidthAndDistinctHotKeys) {
  // The entries naming a shortcut, with the key name that must stand at their right end.
  const std::map<std::string, std::string> shortcuts = {
      {"ucatalog.message32", "F2"},     {"ucatalog.message33", "F3"},
      {"ucatalog.message25", "F4"},     {"ucatalog.message46", "Strg+S"},
      {"ucatalog.message47", "Strg+P"}, {"ucatalog.message48", "Strg+Q"},
  };
  for (const auto& [key, keyName] : shortcuts) {
    const std::string& text = At(key).current;
    EXPECT_EQ(text.size(), 34u) << key << ": " << text;
    EXPECT_TRUE(text.ends_with(" " + keyName)) << key << ": " << text;
  }
  std::set<char> hotKeys;
  for (const char* key :
       {"ucatalog.message32", "ucatalog.message33", "ucatalog.message25", "ucatalog.message34",
        "ucatalog.message39", "ucatalog.message45", "ucatalog.message46", "ucatalog.message47",
        "ucatalog.message35", "ucatalog.message48"}) {
    const std::string& text = At(key).current;
    EXPECT_LE(text.size(), 34u) << key << ": " << text;
    const std::vector<std::string> marked = Marked(text);
    ASSERT_EQ(marked.size(), 1u) << key << ": " << text;
    ASSERT_EQ(marked[0].size(), 1u) << key << ": " << text;
    const char hot = marked[0][0];
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(hot))) << key << ": " << text;
    // The hot key is a letter of a word, not a letter standing alone.
    const std::size_t at = text.find('<');
    const bool joined = (at > 0 && std::isalpha(static_cast<unsigned char>(text[at - 1]))) ||
                        std::isalpha(static_cast<unsigned char>(text[at + 3]));
    EXPECT_TRUE(joined) << key << ": " << text;
    EXPECT_TRUE(hotKeys.insert(static_cast<char>(std::tolower(hot))).second)
        << "hot key used twice: " << hot;
  }
}

TEST_F(StagedGermanCatalog, StatusTextsKeepTwoBlanksBetweenItemsAndStayLeftOfTheVersion) {
  for (const char* key :
       {"ucatalog.message03", "ucatalog.message05", "ucatalog.message11", "ucatalog.message22",
        "ucatalog.message23", "ucatalog.message40", "ucatalog.message49", "ucatalog.message71",
        "ucatalog.message75", "ucatalog.message78", "uhelp.message01", "uhelp.message05",
        "usubst.message07", "usubst.message17"}) {
    const text::Message& m = At(key);
    // Shown from column 2; the database version stands from column 71, and at least one blank
    // keeps the last word apart from it.
    EXPECT_LE(Visible(m.current), 67u) << key << ": " << m.current;
    auto items = [](std::string_view text) {
      std::vector<std::string_view> parts;
      for (std::size_t start = 0;;) {
        const std::size_t gap = text.find("  ", start);
        parts.push_back(text.substr(start, gap - start));
        if (gap == std::string_view::npos) return parts;
        start = gap + 2;
      }
    };
    const std::vector<std::string_view> german = items(m.current);
    EXPECT_EQ(german.size(), items(m.defaultText).size()) << key << ": " << m.current;
    for (const std::string_view item : german) {
      EXPECT_TRUE(item.starts_with("<")) << key << ": item \"" << item << "\"";
    }
  }
}

// The key lists speak one way: the arrow keys are "Pfeile" (never "Auf Ab"), what a key does
// is a verb in lower case ("wählen", "löschen", "schließen"), never a noun such as "Wahl".
TEST_F(StagedGermanCatalog, KeyListsNameTheKeysOneWayAndTheirActionsAsVerbs) {
  for (const char* key :
       {"ucatalog.message05", "ucatalog.message11", "ucatalog.message22", "ucatalog.message23",
        "ucatalog.message40", "ucatalog.message49", "ucatalog.message71", "ucatalog.message75",
        "ucatalog.message78", "uhelp.message01", "usubst.message07", "usubst.message17"}) {
    const std::string& text = At(key).current;
    EXPECT_EQ(text.find("Auf Ab"), std::string::npos) << key << ": " << text;
    EXPECT_EQ(text.find("Wahl"), std::string::npos) << key << ": " << text;
    // The main screen's line names the screens the keys open: nouns, as the menu has them.
    if (key == std::string("ucatalog.message05")) continue;
    for (std::size_t close = text.find('>'); close != std::string::npos;
         close = text.find('>', close + 1)) {
      ASSERT_LT(close + 2, text.size()) << key << ": " << text;
      EXPECT_FALSE(std::isupper(static_cast<unsigned char>(text[close + 2])))
          << key << ": the action after a key begins in upper case: " << text;
    }
  }
  struct Expected {
    const char* key;
    const char* text;
  };
  static const Expected kTexts[] = {
      // The lists of F2 and of similar types: Strg+Pos1/Ende is explained in the help.
      {"ucatalog.message23",
       "<Pfeile Bild Pos1 Ende> bewegen  <Enter> w\x84hlen  <Esc> zur\x81"
       "ck"},
      {"ucatalog.message71",
       "<Beliebige Taste> zur\x81"
       "ck"},
      {"ucatalog.message05", "<F1> Hilfe  <F2> Auswahl  <F3> Typ  <F4> Sockelbild  <F10> Men\x81"},
  };
  for (const Expected& e : kTexts) EXPECT_EQ(At(e.key).current, e.text) << e.key;
}

TEST_F(StagedGermanCatalog, BoxTextsFitTheirAreas) {
  // Message box texts: 25 columns by 2 rows, the second row starting with character 26; a
  // 50th character would scroll the first row away.
  for (const char* key :
       {"ucatalog.message04", "ucatalog.message12", "ucatalog.message13", "ucatalog.message21",
        "ucatalog.message26", "ucatalog.message59", "ucatalog.message60", "ucatalog.message74",
        "ucatalog.message77", "uhelp.message03"}) {
    const std::string& text = At(key).current;
    EXPECT_LE(text.size(), 49u) << key << ": " << text;
    if (text.size() > 25) {
      EXPECT_TRUE(text[24] == ' ' || text[25] == ' ') << key << " breaks a word: " << text;
    }
  }
  // Titles of the boxes stand between the two top corners of a 25-column area.
  for (const char* key :
       {"ucatalog.message02", "ucatalog.message07", "ucatalog.message09", "ucatalog.message14",
        "ucatalog.message38", "ucatalog.message61", "uhelp.message04"}) {
    EXPECT_LE(At(key).current.size(), 25u) << key << ": " << At(key).current;
  }
  // The title of a list box stands in its 20-column top line, with a blank either side.
  EXPECT_LE(At("ucatalog.message73").current.size(), 16u);
  // Input dialog: the prompt fits its row, and the second button, drawn from column 40 as
  // "[ " label " ]", keeps at least one blank before the frame line at column 53.
  EXPECT_LE(At("ucatalog.message15").current.size(), 25u);
  EXPECT_LE(At("ucatalog.message16").current.size(), 25u);
  EXPECT_LE(At("ucatalog.message10").current.size(), 8u) << At("ucatalog.message10").current;
}

}  // namespace
