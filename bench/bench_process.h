#pragma once
// The built `mavo` run as a user runs it, for the benchmarks that measure a
// whole process: what the kernel counts for the child once it ends.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace mavo::ovmavo {

inline std::string MavoPath() { return std::string(MAVO_BINARY_DIR) + "/mavo"; }

// The child's use of the machine, or nothing when it did not run to a
// successful end. What it prints on its standard output is not wanted.
inline std::optional<struct rusage> RunMavoProcess(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  struct rusage usage {};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  return usage;
}

// User and system CPU seconds of a finished child.
inline double CpuSeconds(const struct rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Registers the program's modules, then times one conversion a run by the
// child's CPU seconds: the last run's, or nothing when a step failed (the
// state then says which).
inline std::optional<double> TimeConversions(benchmark::State& state, const std::vector<std::string>& args) {
  if (!RunMavoProcess({MavoPath(), "register"})) {
    state.SkipWithError("mavo register failed");
    return std::nullopt;
  }
  double cpu = 0;
  for (auto _ : state) {
    const auto usage = RunMavoProcess(args);
    if (!usage) {
      state.SkipWithError("mavo convert failed");
      return std::nullopt;
    }
    cpu = CpuSeconds(*usage);
    state.SetIterationTime(cpu);
  }
  return cpu;
}

}  // namespace mavo::ovmavo
