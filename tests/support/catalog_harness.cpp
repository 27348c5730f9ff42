#include "support/catalog_harness.h"

#include <stdexcept>

#include "platform/text_file.h"
#include "ucatalog/catalog_file.h"
#include "ucatalog/data_page.h"

namespace testsupport {

CatalogHarness::CatalogHarness() {
  catalog.titleLine = ucatalog::BuildTitleLine(messages);
  console.OnRead([this](platform::VirtualConsole& c) { keyFrames.push_back(c.LastFrame().grid); });
}

void CatalogHarness::ReadTypeList() {
  platform::LineReader reader;
  if (!reader.Open(ucatalog::CatalogFilePath(settings))) {
    throw std::runtime_error("the fixture has no catalog file");
  }
  ucatalog::ReadTypeList(reader, *typeList, {});
}

}  // namespace testsupport
