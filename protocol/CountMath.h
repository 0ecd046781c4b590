// Arithmetic of counts, balances and times that grow from outside input (answers, form fields,
// configuration files): it saturates at the type's limits instead of wrapping.
#pragma once

#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

namespace counts {

// The whole of `text` as an integer of type T (an optional '-', digits, nothing else); false,
// and `out` left as it was, for anything else or a number outside T's range.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
  T v{};
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

// a + b, held to the range of int.
constexpr int SaturatingAdd(int a, int64_t b) {
  constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  // b may be near the int64 limits itself: compare before adding.
  if (b > hi - a) return static_cast<int>(hi);
  if (b < lo - a) return static_cast<int>(lo);
  return static_cast<int>(a + b);
}

// A count or balance changed by an amount: it saturates at INT_MAX, and an amount below 0
// stops at 0 (a count that is already below 0 is not lowered further).
constexpr int AddToCount(int count, int64_t amount) {
  const int sum = SaturatingAdd(count, amount);
  if (amount >= 0) return sum;
  const int floor = count < 0 ? count : 0;
  return sum < floor ? floor : sum;
}

// a + b, held to the range of int64 (end times, time lapses).
constexpr int64_t SaturatingAdd64(int64_t a, int64_t b) {
  int64_t out = 0;
  if (__builtin_add_overflow(a, b, &out))
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return out;
}

// a - b, held to the range of int64.
constexpr int64_t SaturatingSub64(int64_t a, int64_t b) {
  int64_t out = 0;
  if (__builtin_sub_overflow(a, b, &out))
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return out;
}

// a * b, held to the range of int64.
constexpr int64_t SaturatingMul64(int64_t a, int64_t b) {
  int64_t out = 0;
  if (__builtin_mul_overflow(a, b, &out))
    return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  return out;
}

}  // namespace counts
