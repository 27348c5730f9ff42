#include "text/messages.h"

#include <cstdio>
#include <stdexcept>

#include "text/mo_catalog.h"

namespace text {
namespace {

struct DefaultText {
  std::string_view key;
  std::string_view text;
};

// Blanks inside the texts are part of them: menu entries with a shortcut are 34 characters
// long, status texts separate their items by two blanks, and box texts are laid out for a
// text area of 25 columns by 2 rows.
constexpr DefaultText kCatalogTexts[] = {
    {"ucatalog.message02", "Load type list"},
    {"ucatalog.message03", "<Enter> OK"},
    {"ucatalog.message04", "There aren't any database files!"},
    {"ucatalog.message05", "<F1> help  <F2> choice  <F3> type  <F4> view base  <F10> menu"},
    {"ucatalog.message06", "electron tube catalog"},
    {"ucatalog.message07", "Error"},
    {"ucatalog.message09", "Search"},
    {"ucatalog.message10", "Cancel"},
    {"ucatalog.message11", "<Enter> accept  <Escape> cancel"},
    {"ucatalog.message12", "Failed to open catalog file!"},
    {"ucatalog.message13", "Failed to create output  file!"},
    {"ucatalog.message14", "Save"},
    {"ucatalog.message15", "File name without ext.:"},
    {"ucatalog.message16", "Type:"},
    {"ucatalog.message17", "Function:"},
    {"ucatalog.message18", "Base type:"},
    {"ucatalog.message19", "Pin-out:"},
    {"ucatalog.message20", "Description:"},
    {"ucatalog.message21", "Printer error!"},
    {"ucatalog.message22", "<Arrows> move  <Enter> choose  <Escape> back"},
    {"ucatalog.message23",
     "<Home End C-Home C-End PgUp PgDn Arrows> move  <Enter> choose  <Escape> back"},
    {"ucatalog.message25", "View tube <b>ase                F4"},
    {"ucatalog.message26", " Cannot run ext. viewer!    Check zelvocat.cfg."},
    {"ucatalog.message32", "Cho<i>ce                        F2"},
    {"ucatalog.message33", "T<y>pe                          F3"},
    {"ucatalog.message34", "S<u>bstitution"},
    {"ucatalog.message35", "DOS she<l>l"},
    {"ucatalog.message36", "Type 'exit' to return program."},
    {"ucatalog.message37", "Cannot run DOS shell!"},
    {"ucatalog.message38", "Search and load"},
    {"ucatalog.message39", "<P>ackage information"},
    {"ucatalog.message40", "<Enter> accept  <Escape> show next"},
    {"ucatalog.message41", "More results"},
    {"ucatalog.message42", "Result"},
    {"ucatalog.message43", "Load"},
    {"ucatalog.message44", "Next"},
    {"ucatalog.message45", "<H>elp content"},
    {"ucatalog.message46", "<S>ave this page            Ctrl-s"},
    {"ucatalog.message47", "Print this pa<g>e           Ctrl-p"},
    {"ucatalog.message48", "<Q>uit                      Ctrl-q"},
    {"ucatalog.message49", "<Enter> load"},
    {"ucatalog.message59", "   No such component!"},
    {"ucatalog.message60", "       No component!"},
    {"ucatalog.message61", "Choice"},
    {"ucatalog.message62", "Similar types"},
    {"ucatalog.message70", "seen from below"},
    {"ucatalog.message71", "<Any key> back"},
    {"ucatalog.message72", "No drawing of this base. Pins:"},
    {"ucatalog.message73", "Fits this socket"},
    {"ucatalog.message74", "   No other type fits         this socket."},
    {"ucatalog.message75", "<Arrows PgUp PgDn Home End> move  <Enter> load  <Escape> back"},
    {"ucatalog.message76", "."},
    {"ucatalog.message77", " Pin-out not readable:     nothing to compare."},
    {"ucatalog.message78", "<Home End PgUp PgDn Arrows> move  <Enter> load  <Escape> back"},
    {"ucatalog.message79", "More pin lines than this base has pins:"},
    {"ucatalog.message80", "cap"},
};

constexpr DefaultText kHelpTexts[] = {
    {"uhelp.message01", "<Enter> Close  <Escape> Close"},
    {"uhelp.message02", "Help"},
    {"uhelp.message03", "Help isn't available on  your language!"},
    {"uhelp.message04", "Warning"},
    {"uhelp.message05", "<Enter> OK"},
    {"uhelp.message06", "Package information"},
    {"uhelp.message07", "Close"},
};

constexpr DefaultText kSubstTexts[] = {
    {"usubst.message01", "CV"},
    {"usubst.message02", "M2"},
    {"usubst.message03", "VT"},
    {"usubst.message04", "CV"},
    {"usubst.message05", "M2"},
    {"usubst.message06", "VT-"},
    {"usubst.message07", "<BackSpace> Delete  <Escape> Close"},
    {"usubst.message08", "Type substitution"},
    {"usubst.message09", "Close"},
    {"usubst.message10", "Too many found."},
    {"usubst.message11", "Not found."},
    {"usubst.message15", "Please, enter your search type."},
    {"usubst.message16", "All"},
    {"usubst.message17", "<Up Down> select  <Enter> load  <BackSpace> Delete  <Escape> Close"},
};

template <std::size_t N>
MessageTable MakeTable(std::string_view name, const DefaultText (&texts)[N]) {
  MessageTable table{name, {}};
  for (const DefaultText& t : texts)
    table.messages.push_back({t.key, t.text, std::string(t.text), MoHash(t.text)});
  return table;
}

}  // namespace

MessageTables::MessageTables()
    : catalog_(MakeTable("UCATALOG", kCatalogTexts)),
      help_(MakeTable("UHELP", kHelpTexts)),
      subst_(MakeTable("USUBST", kSubstTexts)) {}

const std::string& MessageTables::Find(const MessageTable& table, int number) {
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, ".message%02d", number);
  for (const Message& m : table.messages) {
    if (m.key.ends_with(suffix)) return m.current;
  }
  // Only the program's own code asks for message numbers; an unknown one is a programming error.
  throw std::logic_error("no such message number");
}

}  // namespace text
