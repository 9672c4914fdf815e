// The software extended type against the x87, on random and boundary
// operands, without instrumentation: fast enough for long runs.
// Usage: extended_differential [results [seed]]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/fpenv.h"
#include "support/extended_differential.h"
#include "support/random_values.h"

// Compares the software extended type with the x87 on operand pairs drawn from a seeded random
// source, until at least the wanted number of results has been compared. The arithmetic
// environment is set before any operand is drawn. The first ten differing pairs are printed with
// their seed and pair number. The exit status is 0 only when no pair differs.
int main(int argc, char** argv) {
  lctune::core::SetArithmeticEnvironment();
  const long long wanted = argc > 1 ? std::atoll(argv[1]) : 1000000;
  // The seed is printed with every report and in the summary, so a run that found a difference can
  // be repeated by passing that seed.
  const std::uint64_t seed =
      argc > 2 ? std::strtoull(argv[2], nullptr, 10) : lctune::testing_support::Seed();
  lctune::testing_support::RandomValues random(seed);
  lctune::testing_support::ExtendedOperands operands([&] { return random.Bits(); });

  const auto start = std::chrono::steady_clock::now();
  long long compared = 0, pairs = 0, differing = 0;
  while (compared < wanted) {
    const auto [a, b] = operands.Next();
    std::string differences;
    // Each pair adds however many results it compared, so the loop can pass the wanted count in
    // the middle of a pair: at 3 results a pair, a wanted 10 stops after 4 pairs with 12.
    compared += lctune::testing_support::CompareWithX87(a, b, differences);
    ++pairs;
    // The increment is reached only for a differing pair, so every differing pair is counted but
    // only the first ten are printed.
    if (!differences.empty() && ++differing <= 10) {
      std::printf("seed %llu pair %lld a %s b %s: %s\n", static_cast<unsigned long long>(seed),
                  pairs, lctune::testing_support::Show(a).c_str(),
                  lctune::testing_support::Show(b).c_str(), differences.c_str());
    }
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  std::printf(
      "%lld results of %lld operand pairs compared in %.1f s, seed %llu: %lld pairs differ\n",
      compared, pairs, seconds.count(), static_cast<unsigned long long>(seed), differing);
  return differing == 0 ? 0 : 1;
}
