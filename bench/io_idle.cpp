// The receiver's threads on an idle link: a receiver open on a TCP port to a peer that says
// nothing, for FERROX_BENCH_SECONDS (default 20). The threads the port and the receiver start
// (found as the process's new tasks) are measured from /proc: their share of a core (schedstat)
// and how often they woke (context switches a second).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "corvel/IPort.h"
#include "corvel/IPortAddr.h"
#include "corvel/IReceiver.h"

#include "measured_span.h"

namespace {

std::set<std::string> Tasks() {
  std::set<std::string> tasks;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) tasks.insert(entry.path().filename());
  return tasks;
}

struct Use {
  double cpuSeconds = 0;
  double switches = 0;
};

Use UseOf(const std::set<std::string>& tasks) {
  Use use;
  for (const std::string& task : tasks) {
    // schedstat: nanoseconds on a CPU first.
    std::ifstream schedstat("/proc/self/task/" + task + "/schedstat");
    double ns = 0;
    if (schedstat >> ns) use.cpuSeconds += ns * 1e-9;
    std::ifstream status("/proc/self/task/" + task + "/status");
    for (std::string row; std::getline(status, row);)
      if (row.rfind("voluntary_ctxt_switches:", 0) == 0 || row.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
        use.switches += std::stod(row.substr(row.find(':') + 1));
  }
  return use;
}

void BM_ReceiverIdleOverTcp(benchmark::State& state) {
  const double seconds = bench::MeasuredSeconds();
  for (auto _ : state) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      state.SkipWithError("no listening socket");
      break;
    }
    const std::set<std::string> before = Tasks();
    auto port = corvel::IPort::CreateInstance(
        corvel::IPortAddr::CreateInstance_TCP(L"127.0.0.1", std::to_wstring(ntohs(address.sin_port))));
    port->Open();
    const int peer = accept(listener, nullptr, nullptr);
    auto receiver = corvel::IReceiver::CreateInstance(port);
    receiver->Open(nullptr, {});
    std::set<std::string> started;
    for (const std::string& task : Tasks())
      if (!before.count(task)) started.insert(task);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const Use first = UseOf(started);
    const auto begin = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const Use last = UseOf(started);
    receiver->Close();
    port->Close();
    close(peer);
    close(listener);
    state.counters["threads"] = static_cast<double>(started.size());
    state.counters["io_core_pct"] = 100.0 * (last.cpuSeconds - first.cpuSeconds) / wall;
    state.counters["wakeups_per_s"] = (last.switches - first.switches) / wall;
  }
}
BENCHMARK(BM_ReceiverIdleOverTcp)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
