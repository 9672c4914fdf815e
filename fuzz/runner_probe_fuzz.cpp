// A target that fails on purpose, to show that the runner reports what a real
// target finds: the input "crash" aborts as a broken check does, the input
// "hang" never returns. Any other input passes.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <thread>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input == "crash") std::abort();
  if (input == "hang") {
    for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return 0;
}
