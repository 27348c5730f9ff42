#include "query/export.h"

#include <algorithm>
#include <cstring>

// The writer looks for the characters a JSON string must escape sixteen at a time.
#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "platform/locale_text.h"

namespace query {
namespace {

using ucatalog::CurrentComponent;
using ucatalog::TypeList;

// What is written goes out once this much has gathered.
constexpr std::size_t kBlockSize = 256 * 1024;

// Room for the longest text converted at once, the description lines joined: three bytes of
// UTF-8 at most for each byte, and the newlines between them.
constexpr std::size_t kLongestUtf8 =
    ucatalog::kDescriptionSlots * (3 * ucatalog::kDescriptionLineLength + 1);

// Whether a CSV field must be quoted: it holds a comma, a quote or a line break.
bool NeedsQuotes(std::string_view field) {
  bool found = false;
  for (const char c : field) found |= c == ',' || c == '"' || c == '\r' || c == '\n';
  return found;
}

constexpr std::string_view kCsvHeader = "name,category,function,base,pins,description\n";

std::string_view CategoryOf(const TypeList& list, std::size_t slot) {
  const std::uint8_t category = list.TypeCategories(slot);
  if (category < 1 || category > ucatalog::kCategorySlots) return {};
  return list.CategoryNames(category);
}

}  // namespace

struct ExportWriter::Json {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer{buffer};
};

ExportWriter::ExportWriter(ExportFormat format, bool inListOrder, std::ostream& out)
    : format_(format),
      inListOrder_(inListOrder),
      out_(out),
      json_(std::make_unique<Json>()),
      utf8_(std::make_unique_for_overwrite<char[]>(kLongestUtf8)) {
  if (format_ == ExportFormat::kCsv) Append(kCsvHeader);
}

ExportWriter::~ExportWriter() = default;

std::string_view ExportWriter::Utf8(std::string_view cp437) {
  return {utf8_.get(), static_cast<std::size_t>(platform::WriteCp437AsUtf8(cp437, utf8_.get()) -
                                                utf8_.get())};
}

void ExportWriter::Append(std::string_view text) {
  std::memcpy(json_->buffer.Push(text.size()), text.data(), text.size());
}

void ExportWriter::Flush() {
  rapidjson::StringBuffer& buffer = json_->buffer;
  out_.write(buffer.GetString(), static_cast<std::streamsize>(buffer.GetSize()));
  buffer.Clear();
}

void ExportWriter::Add(const TypeList& list, std::size_t slot, const CurrentComponent& record) {
  if (inListOrder_ && format_ == ExportFormat::kJson) Append(records_ == 0 ? "[\n" : ",\n");
  const std::size_t begin = json_->buffer.GetSize();
  if (format_ == ExportFormat::kJson) {
    WriteJsonObject(list, slot, record);
  } else {
    WriteCsvRow(list, slot, record);
  }
  ++records_;
  if (!inListOrder_) {
    held_.push_back({slot, begin, json_->buffer.GetSize()});
  } else if (json_->buffer.GetSize() >= kBlockSize) {
    Flush();
  }
}

void ExportWriter::WriteJsonObject(const TypeList& list, std::size_t slot,
                                   const CurrentComponent& record) {
  rapidjson::Writer<rapidjson::StringBuffer>& writer = json_->writer;
  // Each object is a document of its own to the writer; the array around them is ours.
  writer.Reset(json_->buffer);
  const auto value = [&](std::string_view cp437) {
    const std::string_view text = Utf8(cp437);
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  };
  writer.StartObject();
  writer.Key("name");
  value(record.TypeName);
  writer.Key("category");
  value(CategoryOf(list, slot));
  writer.Key("function");
  value(record.FunctionText);
  writer.Key("base");
  value(record.BaseType);
  writer.Key("pins");
  writer.StartArray();
  for (std::size_t pin = 1; pin <= record.PinLineCount; ++pin) value(record.PinLines(pin));
  writer.EndArray();
  writer.Key("description");
  writer.StartArray();
  for (std::size_t line = 1; line <= record.DescriptionLineCount; ++line) {
    value(record.DescriptionLines(line));
  }
  writer.EndArray();
  writer.EndObject();
}

// A field is quoted when it holds a comma, a quote or a line break; quotes inside are doubled.
void ExportWriter::AppendCsvField(std::string_view field) {
  if (!NeedsQuotes(field)) {
    Append(field);
    return;
  }
  Append("\"");
  for (std::size_t quote = field.find('"'); quote != std::string_view::npos;
       quote = field.find('"')) {
    Append(field.substr(0, quote + 1));
    Append("\"");
    field.remove_prefix(quote + 1);
  }
  Append(field);
  Append("\"");
}

void ExportWriter::WriteCsvRow(const TypeList& list, std::size_t slot,
                               const CurrentComponent& record) {
  for (const std::string_view field :
       {record.TypeName.View(), CategoryOf(list, slot), record.FunctionText.View(),
        record.BaseType.View()}) {
    AppendCsvField(Utf8(field));
    Append(",");
  }
  const auto joined = [&](const auto& lines, std::size_t count) {
    char* const start = utf8_.get();
    char* end = start;
    for (std::size_t i = 1; i <= count; ++i) {
      if (i > 1) *end++ = '\n';
      end = platform::WriteCp437AsUtf8(lines(i), end);
    }
    return std::string_view(start, static_cast<std::size_t>(end - start));
  };
  AppendCsvField(joined(record.PinLines, record.PinLineCount));
  Append(",");
  AppendCsvField(joined(record.DescriptionLines, record.DescriptionLineCount));
  Append("\n");
}

std::size_t ExportWriter::Finish() {
  const bool json = format_ == ExportFormat::kJson;
  if (!inListOrder_) {
    // The records kept in the order they were read go out in the order of the list.
    std::stable_sort(held_.begin(), held_.end(),
                     [](const Held& a, const Held& b) { return a.slot < b.slot; });
    const std::string_view text(json_->buffer.GetString(), json_->buffer.GetSize());
    if (!json) out_ << text.substr(0, kCsvHeader.size());
    for (std::size_t i = 0; i < held_.size(); ++i) {
      if (json) out_ << (i == 0 ? "[\n" : ",\n");
      out_ << text.substr(held_[i].begin, held_[i].end - held_[i].begin);
    }
    json_->buffer.Clear();
  }
  if (json) Append(records_ == 0 ? "[]\n" : "\n]\n");
  Flush();
  return records_;
}

}  // namespace query
