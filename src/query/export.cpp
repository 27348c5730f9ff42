#include "query/export.h"

#include <nlohmann/json.hpp>

#include "query/text.h"

namespace query {
namespace {

// A field is quoted when it holds a comma, a quote or a line break; quotes inside are doubled.
void AddCsvField(std::string_view field, std::string& row) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    row += field;
    return;
  }
  row += '"';
  for (char c : field) {
    if (c == '"') row += '"';
    row += c;
  }
  row += '"';
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

}  // namespace

ExportRecord MakeExportRecord(const ucatalog::TypeList& list, std::size_t slot,
                              const ucatalog::CurrentComponent& record) {
  // All texts of the record are converted in one go: name, category, function, base, then
  // the pins and the description lines.
  std::vector<std::string_view> texts = {record.TypeName, "", record.FunctionText, record.BaseType};
  const std::uint8_t category = list.TypeCategories(slot);
  if (category >= 1 && category <= ucatalog::kCategorySlots) {
    texts[1] = list.CategoryNames(category);
  }
  for (std::size_t pin = 1; pin <= record.PinLineCount; ++pin) {
    texts.push_back(record.PinLines(pin));
  }
  for (std::size_t line = 1; line <= record.DescriptionLineCount; ++line) {
    texts.push_back(record.DescriptionLines(line));
  }
  std::vector<std::string> utf8 = ToUtf8(texts);
  ExportRecord out;
  out.name = std::move(utf8[0]);
  out.category = std::move(utf8[1]);
  out.function = std::move(utf8[2]);
  out.base = std::move(utf8[3]);
  const auto pinsEnd = utf8.begin() + 4 + record.PinLineCount;
  out.pins.assign(std::make_move_iterator(utf8.begin() + 4), std::make_move_iterator(pinsEnd));
  out.description.assign(std::make_move_iterator(pinsEnd), std::make_move_iterator(utf8.end()));
  return out;
}

struct JsonObjectWriter::Serializer {
  explicit Serializer(std::string& text)
      : serializer(nlohmann::detail::output_adapter<char>(text), ' ') {}
  nlohmann::json value = std::string();
  nlohmann::detail::serializer<nlohmann::json> serializer;
};

JsonObjectWriter::JsonObjectWriter() : serializer_(std::make_unique<Serializer>(text_)) {}

JsonObjectWriter::~JsonObjectWriter() = default;

void JsonObjectWriter::Value(std::string_view text) {
  serializer_->value.get_ref<std::string&>().assign(text);
  serializer_->serializer.dump(serializer_->value, false, false, 0);
}

void JsonObjectWriter::Values(const std::vector<std::string>& texts) {
  text_ += '[';
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) text_ += ',';
    Value(texts[i]);
  }
  text_ += ']';
}

std::string JsonObjectWriter::Object(const ExportRecord& r) {
  text_.clear();
  text_ += "{\"name\":";
  Value(r.name);
  text_ += ",\"category\":";
  Value(r.category);
  text_ += ",\"function\":";
  Value(r.function);
  text_ += ",\"base\":";
  Value(r.base);
  text_ += ",\"pins\":";
  Values(r.pins);
  text_ += ",\"description\":";
  Values(r.description);
  text_ += '}';
  return text_;
}

void WriteJson(const std::vector<std::string>& objects, std::ostream& out) {
  // The array is written as the objects come, so the whole catalog never has to be held as one
  // document; every value in it is the library's.
  if (objects.empty()) {
    out << "[]\n";
    return;
  }
  const char* separator = "[\n";
  for (const std::string& object : objects) {
    out << separator << object;
    separator = ",\n";
  }
  out << "\n]\n";
}

std::string CsvRow(const ExportRecord& r) {
  std::string row;
  for (const std::string* field : {&r.name, &r.category, &r.function, &r.base}) {
    AddCsvField(*field, row);
    row += ',';
  }
  AddCsvField(Joined(r.pins), row);
  row += ',';
  AddCsvField(Joined(r.description), row);
  row += '\n';
  return row;
}

void WriteCsv(const std::vector<std::string>& rows, std::ostream& out) {
  out << "name,category,function,base,pins,description\n";
  for (const std::string& row : rows) out << row;
}

}  // namespace query
