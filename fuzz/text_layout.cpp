// Text layout on arbitrary text (table cells, bundle texts and answers reach texts): rich-text
// tags, malformed UTF-8, any mix of directions and scripts. The first byte picks the wrap
// width. Decoding covers every byte, and every line's pieces tile it from the left.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/ui/TextBidi.h"
#include "engine/ui/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 4096) return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  size_t decoded = 0;
  for (const auto& c : engine::bidi::Decode(text)) decoded += c.length;
  if (decoded != text.size()) std::abort();

  engine::TextSettings s;
  s.font = data[0] & 1 ? "NotoSansArabicUI" : "DejaVuSans";
  s.fontSize = 24;
  s.wrapWidth = static_cast<float>(data[0] >> 1) * 4;
  engine::TextLayoutResult r = engine::TextLayout::Layout(text, s);
  for (const auto& line : r.lines) {
    float x = 0;
    for (const auto& p : line.pieces) {
      if (p.width < 0 || p.x != x || p.span >= r.spans.size()) std::abort();
      x += p.width;
    }
    if (x != line.width) std::abort();
  }
  return 0;
}
