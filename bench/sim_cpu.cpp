// The simulated receiver program's share of a core while it streams to TCP clients: ferrox-simrcv
// runs as a child with the scenario's full sky, each client asks "em" of a message set at a period,
// and the child's user and system time from /proc over the measured span (FERROX_BENCH_SECONDS,
// default 20) is the figure. "Status" is what the program's status pages ask for (position and
// satellites); "All" is every stream the simulator serves (the /msg/wyn folder). Beside it, how
// often the child's threads woke over the span. FERROX_SIMRCV names another build of the program
// to measure (to compare two).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "measured_span.h"

namespace {

constexpr const char* kStatusSet[] = {"RD", "RT", "SI", "NN", "SS", "EC", "E1", "E2", "EL", "AZ",
                                      "TC", "rS", "rd", "rL", "V3", "V5", "PI", "PO", "PG", "DP",
                                      "SG", "TT", "OO", "TO", "DO", "XX", "RK", "ET"};

// utime + stime of a process, in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The command name may hold spaces: the fields after it start past the last ')'.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  unsigned long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stoul(field);
    if (i == 15) stime = std::stoul(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Times the process's threads went to sleep (voluntary context switches), each a wake-up later:
// a figure the machine's load does not inflate as it does the time on a core.
double Wakeups(pid_t pid) {
  double count = 0;
  std::error_code error;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& entry : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream status(entry.path() / "status");
    for (std::string row; std::getline(status, row);)
      if (row.rfind("voluntary_ctxt_switches:", 0) == 0) count += std::stod(row.substr(row.find(':') + 1));
  }
  return count;
}

struct Child {
  pid_t pid = -1;
  int port = 0;
};

Child StartSimulator() {
  int out[2];
  if (pipe(out) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    const char* program = std::getenv("FERROX_SIMRCV");
    if (!program || !*program) program = FERROX_SIMRCV;
    execl(program, program, "--no-pty", "--tcp", "0", "--quiet", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  Child child{pid, 0};
  std::string text;
  char buffer[512];
  // "simulated receiver on tcp 127.0.0.1:PORT (...)"
  while (child.port == 0) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    const auto at = text.find("127.0.0.1:");
    if (at != std::string::npos && text.find(' ', at) != std::string::npos) child.port = std::atoi(text.c_str() + at + 10);
  }
  // The rest of its output goes nowhere; the pipe stays open so that it never fails a write.
  std::thread([fd = out[0]] {
    char sink[512];
    while (read(fd, sink, sizeof sink) > 0) {
    }
    close(fd);
  }).detach();
  return child;
}

int Connect(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

void SendLine(int fd, const std::string& line) {
  const std::string text = line + "\r\n";
  if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::perror("write");
}

// The names of every message the simulator serves, from its answer to "list,/msg/wyn".
std::vector<std::string> EveryMessage(int fd) {
  SendLine(fd, "list,/msg/wyn");
  std::string reply;
  char buffer[4096];
  while (reply.find('}') == std::string::npos) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    reply.append(buffer, static_cast<std::size_t>(n));
  }
  std::vector<std::string> names;
  const auto open = reply.find('{');
  const auto close = reply.find('}');
  if (open == std::string::npos || close == std::string::npos) return names;
  std::istringstream list(reply.substr(open + 1, close - open - 1));
  for (std::string name; std::getline(list, name, ',');) names.push_back(name);
  return names;
}

// args: message set (0 status, 1 all), period in ms, clients.
void SimulatorCpu(benchmark::State& state) {
  const bool all = state.range(0) != 0;
  const std::string period = std::to_string(static_cast<double>(state.range(1)) / 1000.0);
  const int clients = static_cast<int>(state.range(2));
  const double seconds = bench::MeasuredSeconds();
  for (auto _ : state) {
    const Child child = StartSimulator();
    if (child.port == 0) {
      state.SkipWithError("ferrox-simrcv did not start");
      break;
    }
    std::vector<int> fds;
    std::vector<std::string> names(std::begin(kStatusSet), std::end(kStatusSet));
    for (int i = 0; i < clients; ++i) {
      const int fd = Connect(child.port);
      if (fd < 0) continue;
      fds.push_back(fd);
      if (all && i == 0) names = EveryMessage(fd);
      for (const std::string& name : names) SendLine(fd, "em,/cur/term,wyn/" + name + ":{" + period + "}");
    }
    state.counters["messages"] = static_cast<double>(names.size());
    std::atomic<bool> stop{false};
    std::atomic<std::uint64_t> bytes{0};
    std::thread reader([&] {
      std::vector<pollfd> polls;
      for (const int fd : fds) polls.push_back({fd, POLLIN, 0});
      char buffer[65536];
      while (!stop) {
        if (poll(polls.data(), polls.size(), 100) <= 0) continue;
        for (const pollfd& p : polls) {
          if (!(p.revents & POLLIN)) continue;
          const ssize_t n = read(p.fd, buffer, sizeof buffer);
          if (n > 0) bytes += static_cast<std::uint64_t>(n);
        }
      }
    });
    // The first second settles the connections and the sky; the span after it is measured.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double cpuBefore = CpuSeconds(child.pid);
    const double wakeupsBefore = Wakeups(child.pid);
    const std::uint64_t bytesBefore = bytes;
    const auto wallBefore = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const double cpu = CpuSeconds(child.pid) - cpuBefore;
    const double wakeups = Wakeups(child.pid) - wakeupsBefore;
    const std::uint64_t got = bytes - bytesBefore;
    stop = true;
    reader.join();
    for (const int fd : fds) close(fd);
    kill(child.pid, SIGTERM);
    waitpid(child.pid, nullptr, 0);
    state.counters["core_pct"] = 100.0 * cpu / wall;
    state.counters["wakeups_per_s"] = wakeups / wall;
    state.counters["bytes_per_s"] = static_cast<double>(got) / wall;
    state.counters["clients"] = static_cast<double>(fds.size());
  }
}
BENCHMARK(SimulatorCpu)
    ->ArgNames({"all", "period_ms", "clients"})
    ->Args({0, 50, 1})
    ->Args({0, 50, 4})
    ->Args({1, 50, 1})
    ->Args({1, 50, 4})
    ->Args({0, 1000, 1})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
