// Fuzz target: the reader of the "chestsData" configuration file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "protocol/ConfigRecords.h"
#include "protocol/OffersData.h"
#include "protocol/XMLUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ChestsData record;
  std::string error;
  (void)XMLUtil::TryGetDataFromXml(text, record, &error);
  return 0;
}
