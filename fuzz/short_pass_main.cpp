// The short fuzz pass of the ordinary test build: a target's entry point run
// over its checked-in seeds, then over mutations of them for a few seconds,
// under the test build's sanitizers. It needs no second compiler, so CI can
// afford it after the tests; `make fuzz` stays the deep search.
//
//   <target>_pass CORPUS_DIR SECONDS FINDINGS_DIR
//
// The mutations come from a fixed seed (FUZZ_PASS_SEED overrides it), so a
// pass repeats. An input that crashes, or runs longer than libFuzzer's
// timeout (20 s), is written to FINDINGS_DIR before the process dies, to be
// replayed with the libFuzzer target.

#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

// Where the input being run is kept for the crash writer; plain globals, since
// the writer runs in a signal handler.
const std::uint8_t* g_current = nullptr;
std::size_t g_currentSize = 0;
char g_findingPath[4096] = {};

void WriteFinding() {
  if (g_findingPath[0] == 0) return;
  const int fd = open(g_findingPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  std::size_t done = 0;
  while (done < g_currentSize) {
    const ssize_t n = write(fd, g_current + done, g_currentSize - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  close(fd);
  static const char kSaid[] = "short fuzz pass: the failing input is in ";
  static_cast<void>(write(2, kSaid, sizeof kSaid - 1));  // a last word; nothing to do if it fails
  static_cast<void>(write(2, g_findingPath, std::char_traits<char>::length(g_findingPath)));
  static_cast<void>(write(2, "\n", 1));
}

// As libFuzzer's -timeout: one input may take this long.
constexpr unsigned kInputSeconds = 20;

void OnTimeout(int) {
  static const char kSaid[] = "short fuzz pass: an input ran longer than the timeout\n";
  static_cast<void>(write(2, kSaid, sizeof kSaid - 1));  // a last word; nothing to do if it fails
  WriteFinding();
  _exit(1);
}

void OnFatalSignal(int signal) {
  WriteFinding();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void Run(const Bytes& input) {
  g_current = input.data();
  g_currentSize = input.size();
  alarm(kInputSeconds);
  static_cast<void>(LLVMFuzzerTestOneInput(input.data(), input.size()));  // targets always answer 0
  alarm(0);
}

std::vector<Bytes> ReadSeeds(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());  // the same order on every machine
  std::vector<Bytes> seeds;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return seeds;
}

// One of the usual byte-level changes: flip a bit, set a byte or a 32-bit
// word to a boundary value, drop, repeat or insert a run, or splice in a
// piece of another seed.
class Mutator {
 public:
  explicit Mutator(std::uint32_t seed) : random_(seed) {}

  void Mutate(Bytes& data, const std::vector<Bytes>& seeds) {
    const int changes = 1 + static_cast<int>(Below(4));
    for (int i = 0; i < changes; ++i) MutateOnce(data, seeds);
    if (data.size() > kMaxSize) data.resize(kMaxSize);
  }

  std::size_t Below(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

 private:
  static constexpr std::size_t kMaxSize = 1 << 20;

  void MutateOnce(Bytes& data, const std::vector<Bytes>& seeds) {
    static constexpr std::uint8_t kBytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
    static constexpr std::uint32_t kWords[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFE, 0x10000};
    if (data.empty()) {
      data.push_back(static_cast<std::uint8_t>(Below(256)));
      return;
    }
    const std::size_t at = Below(data.size());
    switch (Below(7)) {
      case 0: data[at] ^= static_cast<std::uint8_t>(1u << Below(8)); break;
      case 1: data[at] = kBytes[Below(std::size(kBytes))]; break;
      case 2: {
        const std::uint32_t word = kWords[Below(std::size(kWords))];
        for (std::size_t b = 0; b < 4 && at + b < data.size(); ++b) data[at + b] = static_cast<std::uint8_t>(word >> (8 * b));
        break;
      }
      case 3: {
        const std::size_t length = std::min(data.size() - at, 1 + Below(64));
        data.erase(data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(at + length));
        break;
      }
      case 4: {
        const std::size_t length = std::min(data.size() - at, 1 + Below(64));
        const Bytes run(data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(at + length));
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(Below(data.size() + 1)), run.begin(), run.end());
        break;
      }
      case 5: data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(Below(256))); break;
      default: {
        const Bytes& other = seeds[Below(seeds.size())];
        if (other.empty()) break;
        const std::size_t from = Below(other.size());
        const std::size_t length = std::min(other.size() - from, 1 + Below(256));
        std::copy_n(other.begin() + static_cast<std::ptrdiff_t>(from), std::min(length, data.size() - at),
                    data.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      }
    }
  }

  std::mt19937 random_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR SECONDS FINDINGS_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path corpus = argv[1];
  const double seconds = std::atof(argv[2]);
  const std::filesystem::path findings = argv[3];
  std::error_code ec;
  std::filesystem::create_directories(findings, ec);
  const std::string name = std::filesystem::path(argv[0]).filename().string();
  const std::string finding = (findings / (name + "-crash")).string();
  if (finding.size() < sizeof g_findingPath) finding.copy(g_findingPath, finding.size());
  __sanitizer_set_death_callback(WriteFinding);
  for (const int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, OnFatalSignal);
  std::signal(SIGALRM, OnTimeout);

  std::vector<Bytes> seeds = ReadSeeds(corpus);
  if (seeds.empty()) {
    std::fprintf(stderr, "%s: no seeds in %s\n", name.c_str(), corpus.string().c_str());
    return 2;
  }
  for (const Bytes& seed : seeds) Run(seed);

  const char* seedText = std::getenv("FUZZ_PASS_SEED");
  Mutator mutator(seedText ? static_cast<std::uint32_t>(std::strtoul(seedText, nullptr, 10)) : 20261214u);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::size_t runs = seeds.size();
  Bytes input;
  while (std::chrono::steady_clock::now() < end) {
    input = seeds[mutator.Below(seeds.size())];
    mutator.Mutate(input, seeds);
    Run(input);
    ++runs;
  }
  std::printf("%s: %zu inputs (%zu seeds), no finding\n", name.c_str(), runs, seeds.size());
  return 0;
}
