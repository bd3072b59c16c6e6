// Explaining an example deck: the variant conversions and their comparison with the original
// keyword file. With --cost-ratio: what an explanation costs in conversions of the same deck,
// process CPU time side by side, median over the generated decks of 499 lines (goal: 300).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "qalt2morv/convert.hpp"
#include "qalt2morv/explain.hpp"

namespace fs = std::filesystem;

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void explain(benchmark::State& state, const std::string& deck_path) {
  const std::string deck = read_file(deck_path);
  for (auto _ : state) {
    const qalt2morv::Explanation e = qalt2morv::explain_text(deck);
    if (!e.result.ok()) state.SkipWithError("conversion failed");
    benchmark::DoNotOptimize(e.records.data());
  }
}

// Process CPU time: the explanation's worker threads count too.
double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One deck: the CPU time of an explanation over that of one conversion, the conversion timed
// over enough repetitions to rise above the clock's grain.
double cost_ratio(const std::string& deck) {
  constexpr int kConversions = 100;
  std::string text;
  const double c0 = cpu_seconds();
  for (int i = 0; i < kConversions; ++i) {
    benchmark::DoNotOptimize(qalt2morv::convert_text(deck, text).status);
  }
  const double c1 = cpu_seconds();
  const qalt2morv::Explanation e = qalt2morv::explain_text(deck);
  benchmark::DoNotOptimize(e.records.data());
  const double c2 = cpu_seconds();
  return (c2 - c1) / ((c1 - c0) / kConversions);
}

int report_cost_ratio() {
  std::vector<std::string> decks;
  const fs::path dir = fs::path(QALT2MORV_GENERATED_DECKS_DIR) / "varied";
  for (const auto& e : fs::directory_iterator(dir)) decks.push_back(e.path().string());
  std::sort(decks.begin(), decks.end());
  constexpr std::size_t kDecks = 250;
  if (decks.size() > kDecks) decks.resize(kDecks);
  std::vector<double> ratios;
  std::vector<std::pair<double, std::string>> costliest;
  for (const std::string& d : decks) {
    ratios.push_back(cost_ratio(read_file(d)));
    costliest.emplace_back(ratios.back(), fs::path(d).filename().string());
  }
  if (ratios.empty()) return 1;
  std::sort(ratios.begin(), ratios.end());
  double sum = 0;
  for (const double r : ratios) sum += r;
  std::printf(
      "explanation cost over %zu generated decks of 499 lines, in conversions of the "
      "same deck (CPU time): median %.0f, mean %.0f, quartiles %.0f to %.0f, most %.0f\n",
      ratios.size(), ratios[ratios.size() / 2], sum / static_cast<double>(ratios.size()),
      ratios[ratios.size() / 4], ratios[ratios.size() * 3 / 4], ratios.back());
  // The decks that cost most, to look into.
  std::sort(costliest.rbegin(), costliest.rend());
  for (std::size_t i = 0; i < costliest.size() && i < 5; ++i)
    std::printf("  %s: %.0f\n", costliest[i].second.c_str(), costliest[i].first);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--cost-ratio") == 0) return report_cost_ratio();
  std::vector<std::string> decks;
  for (const auto& e : fs::directory_iterator(QALT2MORV_EXAMPLES_DIR)) {
    if (e.path().extension() == ".deck") decks.push_back(e.path().string());
  }
  std::sort(decks.begin(), decks.end());
  for (const auto& d : decks) {
    benchmark::RegisterBenchmark(("explain/" + fs::path(d).stem().string()).c_str(), explain, d)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
