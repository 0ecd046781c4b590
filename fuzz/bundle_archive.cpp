// Bundle archives are downloaded: any bytes must give the archive's files or a clear refusal,
// and whatever is accepted must name only safe paths and pack back to an archive that reads
// the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/io/Paths.h"
#include "shell/AssetBundleArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto entries = AssetBundleArchive::Read(bytes, &error);
  if (!entries) return 0;
  for (const auto& e : *entries)
    if (!engine::IsSafeRelativePath(e.path)) std::abort();
  auto again = AssetBundleArchive::Read(AssetBundleArchive::Write(*entries), &error);
  if (!again || again->size() != entries->size()) std::abort();
  for (size_t i = 0; i < entries->size(); ++i)
    if ((*again)[i].path != (*entries)[i].path || (*again)[i].bytes != (*entries)[i].bytes) std::abort();
  return 0;
}
