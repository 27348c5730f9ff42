/*
 * Feeds catalogs in the gettext MO format to text::TranslateMessages and compares the changed
 * messages with an expected map. Some catalogs come from msgfmt; others come from WriteMo, whose
 * image exposes its offsets so that single words can be damaged. A comparison starts from fresh
 * MessageTables, because translations stay in the tables they were written to. The expected maps
 * of the damage cases depend on the order in which the messages are looked up.
 */
#include "text/translation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "support/mo_writer.h"
#include "support/po_file.h"
#include "support/temp_dir.h"

namespace {

using testsupport::MoEntry;
using testsupport::MoImage;
using Texts = std::map<std::string, std::string>;

// The messages whose current text is no longer the default, by key.
Texts Translated(const text::MessageTables& tables) {
  // A translation equal to the default would look here like none at all. Keys and texts are
  // copied, so the map stays valid after the tables are gone.
  Texts changed;
  for (const text::MessageTable* table : tables.Tables()) {
    for (const text::Message& m : table->messages) {
      if (m.current != m.defaultText) changed[std::string(m.key)] = m.current;
    }
  }
  return changed;
}

Texts TranslateFile(const std::string& path) {
  text::MessageTables tables;
  text::TranslateMessages(tables, path);
  return Translated(tables);
}

Texts TranslateBytes(std::string_view bytes) {
  testsupport::TempDir dir;
  return TranslateFile(dir.Write("zelvo_xx.mo", bytes));
}

// Texts used by more than one message; the translation of "Close" is in code page 437, as the
// staged catalogs are.
const std::vector<MoEntry> kSharedTexts = {
    {"Load type list", "Typenliste laden"},
    {"<Enter> OK", "<Enter> Weiter"},
    {"Error", "Fehler"},
    {"Close",
     "Schlie\xe1"
     "en"},
};

TEST(Translation, MsgfmtCatalogsInEitherByteOrderChangeEveryUseOfATranslatedText) {
  // Four entries change six messages, because "<Enter> OK" and "Close" are each the default of two
  // messages. The literals with \xe1 are split in two, since a hex escape takes in the hex digits
  // that follow and would swallow the e of "en".
  const Texts expected = {
      {"ucatalog.message02", "Typenliste laden"},
      {"ucatalog.message03", "<Enter> Weiter"},
      {"ucatalog.message07", "Fehler"},
      {"uhelp.message05", "<Enter> Weiter"},
      {"uhelp.message07",
       "Schlie\xe1"
       "en"},
      {"usubst.message09",
       "Schlie\xe1"
       "en"},
  };
  for (const char* order : {"--endianness=little", "--endianness=big"}) {
    SCOPED_TRACE(order);
    testsupport::TempDir dir;
    EXPECT_EQ(TranslateFile(testsupport::CompileWithMsgfmt(
                  dir, testsupport::PoText(kSharedTexts, "CP437"), {order})),
              expected);
  }
}

TEST(Translation, AMsgfmtCatalogWithoutAHashTableTranslatesNothing) {
  // The lookup depends on the hash table. With --no-hash the sorted string tables are still there,
  // yet no text may change.
  for (const char* order : {"--endianness=little", "--endianness=big"}) {
    SCOPED_TRACE(order);
    testsupport::TempDir dir;
    EXPECT_EQ(TranslateFile(testsupport::CompileWithMsgfmt(
                  dir, testsupport::PoText(kSharedTexts, "CP437"), {"--no-hash", order})),
              Texts{});
  }
}

TEST(Translation, ASourceTextDifferingByOneBlankTranslatesNothing) {
  // The first source text is one blank away from a text in the tables and must not match. Save is
  // the control: it shows that the catalog was read.
  testsupport::TempDir dir;
  const std::string po = testsupport::PoText({
      {"Failed to create output file!", "Ausgabedatei kann nicht angelegt werden!"},
      {"Save", "Speichern"},
  });
  EXPECT_EQ(TranslateFile(testsupport::CompileWithMsgfmt(dir, po)),
            (Texts{{"ucatalog.message14", "Speichern"}}));
}

TEST(Translation, AnEmptyTranslationLeavesTheEnglishTextAndTheRestGoesOn) {
  const MoImage image = testsupport::WriteMo({{"Error", ""}, {"Save", "Speichern"}});
  EXPECT_EQ(TranslateBytes(image.bytes), (Texts{{"ucatalog.message14", "Speichern"}}));
}

TEST(Translation, ATranslationEndsAtItsFirstNulAndAtTheTextLimit) {
  // The lengths are given by hand because a std::string made from a plain literal stops at the
  // first NUL: Su, NUL and chen make 7 bytes. Save begins with NUL, so it counts as empty and
  // keeps its default; the 300 x are cut to 255.
  const MoImage image = testsupport::WriteMo({
      {"Search", std::string("Su\0chen", 7)},
      {"Save", std::string("\0Speichern", 10)},
      {"Error", std::string(300, 'x')},
  });
  EXPECT_EQ(TranslateBytes(image.bytes),
            (Texts{{"ucatalog.message09", "Su"}, {"ucatalog.message07", std::string(255, 'x')}}));
}

TEST(Translation, WhatIsNoReadableCatalogFileTranslatesNothing) {
  testsupport::TempDir dir;
  const std::string good = testsupport::WriteMo(kSharedTexts).bytes;
  std::filesystem::create_directory(dir / "zelvo_dir.mo");
  // Opening a FIFO for reading blocks while nobody writes to it, so a plain open would hang the
  // test instead of failing it.
  ASSERT_EQ(::mkfifo((dir / "zelvo_fifo.mo").c_str(), 0600), 0);
  std::string oversized = good;
  // resize pads with NULs, so the content is still a good catalog and the size alone must lead to
  // the refusal.
  oversized.resize(text::kMaxMoFileSize + 1);
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {
      {"missing", dir / "zelvo_none.mo"},
      {"a directory", dir / "zelvo_dir.mo"},
      {"a FIFO nobody writes to", dir / "zelvo_fifo.mo"},
      {"empty", dir.Write("zelvo_empty.mo", "")},
      {"a text file", dir.Write("zelvo_text.mo", "msgid \"Error\"\nmsgstr \"Fehler\"\n")},
      {"larger than the limit", dir.Write("zelvo_big.mo", oversized)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TranslateFile(c.path), Texts{});
  }
}

TEST(Translation, ACatalogFileOfExactlyTheLimitIsRead) {
  std::string padded = testsupport::WriteMo({{"Error", "Fehler"}}).bytes;
  padded.resize(text::kMaxMoFileSize);
  EXPECT_EQ(TranslateBytes(padded), (Texts{{"ucatalog.message07", "Fehler"}}));
}

TEST(Translation, TheFileNameIsFoundWithoutRegardToLetterCase) {
  testsupport::TempDir dir;
  dir.Write("LANGUAGE/ZELVO_DE.MO", testsupport::WriteMo({{"Error", "Fehler"}}).bytes);
  EXPECT_EQ(TranslateFile(dir / "language/zelvo_de.mo"), (Texts{{"ucatalog.message07", "Fehler"}}));
}

// Damaged catalogs. The fixture holds three entries, in this order and in the lookup order of
// the tables: "Load type list" (the very first message looked up), "Error" and "Close" (the
// help and the substitution module). Its strings follow the tables: the three source strings,
// then the three translations, so damage to the last translation is met only by the last
// lookup that finds an entry.
const std::vector<MoEntry> kFixture = {
    {"Load type list", "Typenliste laden"},
    {"Error", "Fehler"},
    {"Close", "Schliessen"},
};
const Texts kAll = {
    {"ucatalog.message02", "Typenliste laden"},
    {"ucatalog.message07", "Fehler"},
    {"uhelp.message07", "Schliessen"},
    {"usubst.message09", "Schliessen"},
};
const Texts kBeforeClose = {
    {"ucatalog.message02", "Typenliste laden"},
    {"ucatalog.message07", "Fehler"},
};
const Texts kNone = {};

// One row of the damage table: the image is built with options, apply then changes its bytes, and
// the whole map of changed messages must equal expected.
struct Damage {
  const char* name;
  std::function<void(MoImage&)> apply;
  Texts expected;
  testsupport::MoOptions options = {};
};

testsupport::MoOptions BigEndian() {
  testsupport::MoOptions options;
  options.bigEndian = true;
  return options;
}

testsupport::MoOptions HashSlots(std::uint32_t size) {
  testsupport::MoOptions options;
  options.hashSize = size;
  return options;
}

// Fixes the contents of the hash slots by hand. A slot holds an entry number counted from 1; 0
// marks an empty slot.
testsupport::MoOptions SlotValues(std::vector<std::uint32_t> slots) {
  testsupport::MoOptions options;
  options.slots = std::move(slots);
  return options;
}

void Truncate(MoImage& image, std::size_t size) {
  image.bytes.resize(size);
}
// A descriptor is two 32-bit words, the length and then the offset of a string. Entry 2 starts 16
// bytes into its table, and its offset word stands at byte 20.
std::size_t Descriptor(std::uint32_t table, std::uint32_t entry) {
  return table + 8 * entry;
}

// Put writes a 32-bit word at a byte position. In the 28-byte header, 0 is the magic number, 8 the
// entry count, 12 and 16 the offsets of the string tables, 20 the hash size and 24 the hash
// offset. A table or string that leaves the file ends the translation and keeps what went before;
// a slot naming no entry is a miss for that text alone, and the lookups go on. The huge counts aim
// at 32-bit products: 2^29 descriptors of 8 bytes, or 2^30 slots of 4, come to 2^32 and wrap to 0.
const std::vector<Damage>& DamageCases() {
  // The step of the gettext probe sequence is 1 + hash % (size - 2), which has no divisor at size
  // 2, so such a table has to be refused before the search.
  static const std::vector<Damage> cases = {
      {"undamaged", [](MoImage&) {}, kAll},
      {"undamaged, big-endian", [](MoImage&) {}, kAll, BigEndian()},
      // Truncated files.
      {"cut inside the magic number", [](MoImage& m) { Truncate(m, 3); }, kNone},
      {"cut inside the header", [](MoImage& m) { Truncate(m, 27); }, kNone},
      {"cut inside the source-string table", [](MoImage& m) { Truncate(m, m.originalsTable + 12); },
       kNone},
      {"cut inside the translation table", [](MoImage& m) { Truncate(m, m.translationsTable + 4); },
       kNone},
      {"cut inside the hash table",
       [](MoImage& m) { Truncate(m, m.hashTable + 4 * m.hashSize - 1); }, kNone},
      {"cut inside the first source string",
       [](MoImage& m) { Truncate(m, m.originalOffsets[0] + 3); }, kNone},
      {"cut inside the last translation",
       [](MoImage& m) { Truncate(m, m.translationOffsets[2] + 3); }, kBeforeClose},
      {"cut before the last NUL", [](MoImage& m) { Truncate(m, m.bytes.size() - 1); },
       kBeforeClose},
      // Wild offsets and lengths.
      {"source string offset far beyond the end",
       [](MoImage& m) { m.Put(Descriptor(m.originalsTable, 0) + 4, 0xfffffff0); }, kNone},
      {"source string length of 2^32 - 1, which wraps a 32-bit sum",
       [](MoImage& m) { m.Put(Descriptor(m.originalsTable, 0), 0xffffffff); }, kNone},
      {"last translation starting at the end of the file",
       [](MoImage& m) {
         m.Put(Descriptor(m.translationsTable, 2) + 4, static_cast<std::uint32_t>(m.bytes.size()));
       },
       kBeforeClose},
      {"last translation length of 2^32 - 1",
       [](MoImage& m) { m.Put(Descriptor(m.translationsTable, 2), 0xffffffff); }, kBeforeClose},
      {"last translation one byte short, so no NUL follows it",
       [](MoImage& m) { m.Put(Descriptor(m.translationsTable, 2), 9); }, kBeforeClose},
      {"last translation one byte long, running into nothing",
       [](MoImage& m) { m.Put(Descriptor(m.translationsTable, 2), 11); }, kBeforeClose},
      {"source-string table beyond the end", [](MoImage& m) { m.Put(12, 0xfffffff8); }, kNone},
      {"translation table beyond the end",
       [](MoImage& m) { m.Put(16, static_cast<std::uint32_t>(m.bytes.size())); }, kNone},
      {"hash table beyond the end", [](MoImage& m) { m.Put(24, 0xfffffffc); }, kNone},
      // Hash tables that cannot be searched or that mislead the search.
      {"hash table size 0", [](MoImage& m) { m.Put(20, 0); }, kNone},
      {"hash table size 1", [](MoImage& m) { m.Put(20, 1); }, kNone},
      {"hash table size 2", [](MoImage& m) { m.Put(20, 2); }, kNone},
      {"hash table larger than the file holds",
       [](MoImage& m) {
         // Counts the whole slots between the table and the end of the file and adds one: the
         // smallest size that no longer fits.
         m.Put(20, static_cast<std::uint32_t>((m.bytes.size() - m.hashTable) / 4 + 1));
       },
       kNone},
      {"hash table of 2^30 slots, which wraps a 32-bit size",
       [](MoImage& m) { m.Put(20, 1u << 30); }, kNone},
      {"hash table of 2^32 - 1 slots", [](MoImage& m) { m.Put(20, 0xffffffff); }, kNone},
      {"slot naming the entry after the last",
       [](MoImage& m) { m.Put(m.hashTable + 4 * (text::MoHash("Load type list") % 5), 4); },
       {{"ucatalog.message07", "Fehler"},
        {"uhelp.message07", "Schliessen"},
        {"usubst.message09", "Schliessen"}}},
      {"slot naming entry 2^32 - 2",
       [](MoImage& m) {
         // Slots count from 1, so 0xffffffff means index 2^32 - 2. The modulus 5 must equal the
         // slot count of the fixture's table, or the write misses the slot where the search for
         // this text begins.
         m.Put(m.hashTable + 4 * (text::MoHash("Load type list") % 5), 0xffffffff);
       },
       {{"ucatalog.message07", "Fehler"},
        {"uhelp.message07", "Schliessen"},
        {"usubst.message09", "Schliessen"}}},
      {"full table of prime size, no empty slot for the texts it lacks", [](MoImage&) {}, kAll,
       HashSlots(3)},
      {"full table of size 4 whose every slot names the first entry",
       [](MoImage&) {},
       {{"ucatalog.message02", "Typenliste laden"}},
       SlotValues(std::vector<std::uint32_t>(4, 1))},
      // Counts near 2^32.
      {"entry count 2^32 - 1", [](MoImage& m) { m.Put(8, 0xffffffff); }, kNone},
      {"entry count 2^29, whose tables wrap a 32-bit size", [](MoImage& m) { m.Put(8, 1u << 29); },
       kNone},
      {"no entries at all", [](MoImage& m) { m.Put(8, 0); }, kNone},
      {"not the magic number", [](MoImage& m) { m.Put(0, 0x950412df); }, kNone},
  };
  return cases;
}

TEST(Translation, DamagedCatalogsAreReadSafelyAndKeepWhatWasTranslatedBefore) {
  for (const Damage& d : DamageCases()) {
    SCOPED_TRACE(d.name);
    // A new image for each row, since apply changes it in place. The rows with full hash tables
    // also check that a search that meets no empty slot comes to an end.
    MoImage image = testsupport::WriteMo(kFixture, d.options);
    d.apply(image);
    EXPECT_EQ(TranslateBytes(image.bytes), d.expected);
  }
}

}  // namespace
