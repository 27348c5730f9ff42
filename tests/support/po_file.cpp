#include "support/po_file.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <stdexcept>

extern char** environ;

namespace testsupport {
namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string Unquoted(const std::string& literal, const std::string& path) {
  if (literal.size() < 2 || literal.front() != '"' || literal.back() != '"') {
    throw std::runtime_error(path + ": not a string: " + literal);
  }
  std::string out;
  for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
    char c = literal[i];
    if (c == '\\') {
      c = literal[++i];
      if (c == 'n') c = '\n';
      if (c == 't') c = '\t';
    }
    out += c;
  }
  return out;
}

void Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start " + args[0]);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(args[0] + " failed");
  }
}

}  // namespace

std::string PoText(const std::vector<MoEntry>& entries, const std::string& charset) {
  std::string text =
      "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=" + charset + "\\n\"\n";
  for (const MoEntry& e : entries) {
    text += "\nmsgid " + Quoted(e.original) + "\nmsgstr " + Quoted(e.translation) + "\n";
  }
  return text;
}

std::string CompileWithMsgfmt(const TempDir& dir, const std::string& poText,
                              const std::vector<std::string>& options) {
  const std::string po = dir.Write("catalog.po", poText);
  const std::string mo = dir / "catalog.mo";
  std::vector<std::string> args{"msgfmt"};
  args.insert(args.end(), options.begin(), options.end());
  args.insert(args.end(), {"-o", mo, po});
  Run(args);
  return mo;
}

std::vector<PoEntry> ReadPoFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::vector<PoEntry> entries;
  std::string* field = nullptr;  // the string that continuation lines extend
  bool fuzzy = false;
  // Every msgid needs its msgstr before the next msgid or the end of the file, as msgfmt
  // demands; a reader that let one pass would accept a template that cannot be built.
  bool awaitingMsgstr = false;
  std::size_t number = 0;
  std::size_t msgidLine = 0;
  auto missingMsgstr = [&] {
    return std::runtime_error(path + ":" + std::to_string(msgidLine) + ": msgid \"" +
                              entries.back().msgid + "\" has no msgstr");
  };
  std::string line;
  while (std::getline(in, line)) {
    ++number;
    if (line.starts_with("#,")) {
      fuzzy = line.find("fuzzy") != std::string::npos;
    } else if (line.empty() || line.starts_with("#")) {
      field = nullptr;  // a blank line or a comment ends the entry's last string
    } else if (line.starts_with("msgid ")) {
      if (awaitingMsgstr) throw missingMsgstr();
      entries.push_back({Unquoted(line.substr(6), path), "", fuzzy});
      fuzzy = false;
      field = &entries.back().msgid;
      awaitingMsgstr = true;
      msgidLine = number;
    } else if (line.starts_with("msgstr ") && awaitingMsgstr) {
      entries.back().msgstr = Unquoted(line.substr(7), path);
      field = &entries.back().msgstr;
      awaitingMsgstr = false;
    } else if (line.starts_with("\"") && field) {
      *field += Unquoted(line, path);
    } else {
      throw std::runtime_error(path + ":" + std::to_string(number) + ": unexpected line: " + line);
    }
  }
  if (awaitingMsgstr) throw missingMsgstr();
  return entries;
}

}  // namespace testsupport
