// LazyFlags give back every ConditionCodes byte and decide each condition as test_condition
// does on that byte; a result's form has the flags result_flags gives it.
#include "cpu/lazy_flags.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>

#include "cpu/conditions.h"
#include "cpu/cores.h"

namespace ruvo {
namespace {

template <int... c>
bool holds(const LazyFlags& f, unsigned condition, std::integer_sequence<int, c...>) {
  bool result = false;
  ((condition == c ? (result = f.holds<c>(), 0) : 0), ...);
  return result;
}

TEST(LazyFlags, EveryConditionCodesByte) {
  for (unsigned ccr = 0; ccr < 256; ++ccr) {
    const LazyFlags f = LazyFlags::of_condition_codes(static_cast<uint8_t>(ccr));
    ASSERT_EQ(f.condition_codes(), ccr);
    for (unsigned c = 0; c < 16; ++c) {
      ASSERT_EQ(holds(f, c, std::make_integer_sequence<int, 16>{}),
                test_condition(c, static_cast<uint8_t>(ccr)))
          << "condition " << c << " ConditionCodes " << ccr;
    }
  }
}

// The conditions on a result's own form, not only on the byte it gives.
template <int W>
void check_results(std::mt19937& random) {
  constexpr uint64_t kMask = W == 4 ? 0xFFFFFFFFull : (1ull << (8 * W)) - 1;
  for (int round = 0; round < 3000; ++round) {
    const uint64_t r = round < 4 ? (kMask >> round) & kMask : random() & kMask;
    const bool carry = random() & 1;
    const LazyFlags f = LazyFlags::of_result<W>(r, carry);
    const uint8_t expected = result_flags((r >> (8 * W - 1)) & 1, r == 0, carry);
    ASSERT_EQ(f.condition_codes(), expected) << W << " " << r;
    for (unsigned c = 0; c < 16; ++c) {
      ASSERT_EQ(holds(f, c, std::make_integer_sequence<int, 16>{}), test_condition(c, expected))
          << W << " " << r << " condition " << c;
    }
  }
}

TEST(LazyFlags, ResultsOfEachWidth) {
  std::mt19937 random(5);
  check_results<1>(random);
  check_results<2>(random);
  check_results<4>(random);
  const LazyFlags zero = LazyFlags::of_result<4>(0);
  EXPECT_TRUE(zero.holds<7>());
  EXPECT_FALSE(zero.holds<14>());
  EXPECT_TRUE(zero.holds<15>());
}

}  // namespace
}  // namespace ruvo
