// Times exec to first painted frame, and peak RSS, for lctune and for the
// floor program, alternating the two so that the noise of a shared machine
// falls on both. Prints medians and the ratio lctune / floor.
// Usage: startup_bench [--until-exit] lctune_probe floor_probe [runs]
// A probe prints the monotonic clock at its first frame; with --until-exit
// (for programs under Wine, whose clock is its own) a probe ends itself at
// its first frame and the time to its exit counts. A probe given as several
// words ("wine-run.sh probe.exe") is run as that command.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Sample {
  double milliseconds;
  double rssMegabytes;
};

long long Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

bool untilExit = false;

Sample RunOnce(const char* command) {
  std::vector<std::string> words;
  for (const char* p = command; *p != '\0';) {
    while (*p == ' ') ++p;
    const char* end = p;
    while (*end != '\0' && *end != ' ') ++end;
    if (end > p) words.emplace_back(p, end);
    p = end;
  }
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const char* program = argv[0];
  int out[2];
  if (pipe(out) != 0) std::exit(2);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Timing to exit, nothing is read: a helper that Wine starts could hold a
  // pipe open long after the probe has ended.
  if (untilExit) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  }
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  pid_t pid = 0;
  const long long start = Now();
  if (posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ) != 0) {
    std::perror(program);
    std::exit(2);
  }
  close(out[1]);
  std::string text;
  char buffer[64];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const long long exited = Now();
  posix_spawn_file_actions_destroy(&actions);
  if (untilExit) {
    return {static_cast<double>(exited - start) / 1e6, static_cast<double>(usage.ru_maxrss) / 1024};
  }
  if (text.empty()) {
    std::fprintf(stderr, "%s painted nothing (status %d)\n", program, status);
    std::exit(2);
  }
  return {static_cast<double>(std::stoll(text) - start) / 1e6,
          static_cast<double>(usage.ru_maxrss) / 1024};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--until-exit") {
    untilExit = true;
    --argc;
    ++argv;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_bench lctune_probe floor_probe [runs]\n");
    return 2;
  }
  const int runs = argc > 3 ? std::atoi(argv[3]) : 20;
  std::vector<double> ourTime, ourRss, floorTime, floorRss;
  RunOnce(argv[1]);  // warm the file cache for both
  RunOnce(argv[2]);
  for (int i = 0; i < runs; ++i) {
    const Sample ours = RunOnce(argv[1]);
    const Sample floor = RunOnce(argv[2]);
    ourTime.push_back(ours.milliseconds);
    ourRss.push_back(ours.rssMegabytes);
    floorTime.push_back(floor.milliseconds);
    floorRss.push_back(floor.rssMegabytes);
  }
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  std::printf("%s, %d runs each, alternating\n",
              untilExit  ? "Wine"
              : platform ? platform
                         : "(default platform)",
              runs);
  std::printf("  start to first frame  lctune %7.1f ms  floor %7.1f ms  ratio %.3f\n",
              Median(ourTime), Median(floorTime), Median(ourTime) / Median(floorTime));
  std::printf("  peak RSS              lctune %7.1f MB  floor %7.1f MB  ratio %.3f\n",
              Median(ourRss), Median(floorRss), Median(ourRss) / Median(floorRss));
  return 0;
}
