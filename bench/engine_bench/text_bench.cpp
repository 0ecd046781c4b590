// Cost of laying out one text (what best fit does several times per change): a Latin and
// Cyrillic label, a wrapped Arabic paragraph with digits and a Latin word, a Thai paragraph,
// and a word far longer than a line.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {

void LayoutOf(benchmark::State& state, const char* text, const char* font, float wrap) {
  TextSettings s;
  s.font = font;
  s.fontSize = 40;
  s.wrapWidth = wrap;
  for (auto _ : state) benchmark::DoNotOptimize(TextLayout::Layout(text, s));
}

void BM_TextLayoutLatin(benchmark::State& state) {
  LayoutOf(state, "Next life in 1h 02m · Следующая жизнь через 1ч 02м", "DejaVuSans", 0);
}
void BM_TextLayoutArabicWrapped(benchmark::State& state) {
  LayoutOf(state, "الخادم قيد الصيانة منذ 12:30. يرجى المحاولة مرة أخرى لاحقًا أو افتح Support من الإعدادات.",
           "NotoSansArabicUI", 500);
}
void BM_TextLayoutThaiWrapped(benchmark::State& state) {
  LayoutOf(state,
           "โปรด\u200Bอ่าน\u200Bและ\u200Bยอมรับ\u200Bข้อกำหนด\u200Bใน\u200Bการ\u200Bให้\u200Bบริการ\u200Bและ"
           "\u200Bนโยบาย\u200Bความ\u200Bเป็น\u200Bส่วนตัว\u200Bเพื่อ\u200Bเล่น\u200Bเกม",
           "NotoSansThaiUI", 500);
}

// One word of 20,000 letters wrapped at 500: it breaks into some 500 lines.
void BM_TextLayoutLongWord(benchmark::State& state) {
  static const std::string word(20000, 'w');
  LayoutOf(state, word.c_str(), "DejaVuSans", 500);
}

}  // namespace

BENCHMARK(BM_TextLayoutLatin)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextLayoutArabicWrapped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextLayoutThaiWrapped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextLayoutLongWord)->Unit(benchmark::kMillisecond);
