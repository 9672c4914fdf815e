// An exact integer (GMP's mpz_t) that frees itself, for the oracle and the
// case file's exact decimals.
#pragma once

#include <gmp.h>

#include <string>
#include <vector>

namespace oracle {

class Integer {
 public:
  Integer() { mpz_init(z_); }
  Integer(const Integer&) = delete;
  Integer& operator=(const Integer&) = delete;
  ~Integer() { mpz_clear(z_); }
  mpz_ptr get() { return z_; }
  // In decimal, e.g. "-12345".
  std::string Text() {
    std::vector<char> buffer(mpz_sizeinbase(z_, 10) + 2);
    mpz_get_str(buffer.data(), 10, z_);
    return buffer.data();
  }

 private:
  mpz_t z_;
};

}  // namespace oracle
