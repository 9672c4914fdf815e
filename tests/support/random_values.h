// Reproducible random inputs for the oracle comparisons. Every test prints its
// seed on failure; rerun with LCTUNE_SEED=<seed> to replay it.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace lctune::testing_support {

inline std::uint64_t Seed() {
  if (const char* text = std::getenv("LCTUNE_SEED")) return std::strtoull(text, nullptr, 10);
  return 20261216;
}

// The number of random cases to run: all of them, or 1/n under an emulator
// with LCTUNE_RANDOM_SCALE=n. Named edge cases are never scaled.
inline int Scaled(int cases) {
  const char* text = std::getenv("LCTUNE_RANDOM_SCALE");
  const long n = text != nullptr ? std::strtol(text, nullptr, 10) : 1;
  return n > 1 ? static_cast<int>(cases / n) : cases;
}

class RandomValues {
 public:
  explicit RandomValues(std::uint64_t seed) : engine_(seed) {}

  std::uint64_t Bits() { return engine_(); }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(engine_); }
  double Uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(engine_);
  }

  // Any finite double, every exponent equally likely.
  double AnyFinite() {
    for (;;) {
      const double d = std::bit_cast<double>(Bits());
      if (std::isfinite(d)) return d;
    }
  }

  // The magnitudes a radio circuit has, with either sign now and then.
  double Typical() {
    const double magnitude = std::pow(10.0, Uniform(-4, 5));
    return Chance(0.1) ? -magnitude : magnitude;
  }

  // A value as typed into a box: a few digits, often three decimals.
  double Typed() {
    const double scale = std::pow(10.0, Int(0, 4));
    return std::round(Typical() * scale) / scale;
  }

  // One character of `alphabet` put over a character of `text` or between
  // two, at random: a text spoiled as by a slip of the finger.
  void Spoil(std::string& text, std::string_view alphabet) {
    const char c =
        alphabet[static_cast<std::size_t>(Int(0, static_cast<int>(alphabet.size()) - 1))];
    const auto at = static_cast<std::size_t>(Int(0, static_cast<int>(text.size())));
    if (Chance(0.5) && at < text.size()) {
      text[at] = c;
    } else {
      text.insert(at, 1, c);
    }
  }

  double Special() {
    static constexpr double kValues[] = {0.0,
                                         -0.0,
                                         1.0,
                                         -1.0,
                                         std::numeric_limits<double>::denorm_min(),
                                         std::numeric_limits<double>::min(),
                                         std::numeric_limits<double>::max(),
                                         -std::numeric_limits<double>::max(),
                                         1e-300,
                                         1e300,
                                         1e-160,
                                         1e160};
    return kValues[Int(0, static_cast<int>(std::size(kValues)) - 1)];
  }

  // A mix weighted towards the values that matter, with the extremes present.
  double Mixed() {
    const int pick = Int(0, 9);
    if (pick < 5) return Typed();
    if (pick < 7) return Typical();
    if (pick < 9) return AnyFinite();
    return Special();
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace lctune::testing_support
