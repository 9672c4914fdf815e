// The floor of a command-line start: a C++ program that prints one line.
#include <cstdio>

int main() {
  std::puts("7.766");
  return 0;
}
