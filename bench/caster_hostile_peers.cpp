// The simulated receiver's built-in caster against hostile peers on loopback: 10,000 refused
// requests one after the other, then 1,000 connections that stay idle. Reported are the
// process's resident memory and thread count after each run (kB, threads), against the figures
// before it; the time is the run's.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "simulator/lib/ntrip/ntripwire.h"
#include "support_sim/open_caster.h"

namespace {

double ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
  }
  return 0;
}

double Threads() {
  double n = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

std::uint16_t FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
  ::close(fd);
  return ntohs(a.sin_port);
}

void Report(benchmark::State& state, double rssBefore, double threadsBefore) {
  state.counters["rss_before_kB"] = rssBefore;
  state.counters["rss_after_kB"] = ResidentKb();
  state.counters["threads_before"] = threadsBefore;
  state.counters["threads_after"] = Threads();
}

void BM_RefusedRequests(benchmark::State& state) {
  const std::uint16_t port = FreePort();
  ferrox::test::OpenCaster own(port);
  const double rss = ResidentKb();
  const double threads = Threads();
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      const int fd = ferrox::test::IdleClient(port);
      if (fd < 0) continue;
      ferrox::sim::ntrip::SendAll(fd, "POST / HTTP/1.0\r\n\r\n");
      std::string answer;
      while (ferrox::sim::ntrip::ReadSome(fd, answer, nullptr, 10000) > 0) {
      }
      ::close(fd);
    }
  }
  own.caster.WaitForAnswers(10000);
  Report(state, rss, threads);
  state.counters["answers_kept"] = static_cast<double>(own.caster.Answers().size());
}
BENCHMARK(BM_RefusedRequests)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_IdleConnections(benchmark::State& state) {
  const std::uint16_t port = FreePort();
  ferrox::test::OpenCaster own(port);
  const double rss = ResidentKb();
  const double threads = Threads();
  std::vector<int> idle;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      const int fd = ferrox::test::IdleClient(port);
      if (fd >= 0) idle.push_back(fd);
    }
    // Every connection is taken or refused by now: a refused one sees its end.
    for (const int fd : idle) {
      std::string answer;
      ferrox::sim::ntrip::ReadSome(fd, answer, nullptr, 1);
    }
  }
  Report(state, rss, threads);
  state.counters["served"] = static_cast<double>(own.caster.Connections());
  for (const int fd : idle) ::close(fd);
}
BENCHMARK(BM_IdleConnections)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
