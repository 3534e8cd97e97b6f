// Idle CPU of the simulated modems for a person: ferrox-simmodem serving one modem, and
// ferrox-simrcv with four modems cabled to its serial ports, each started as a process and left
// alone; the counter is the share of one core the process used while nobody talked to it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// A program started with its output on a pipe, ended with SIGTERM.
struct Program {
  pid_t pid = -1;
  int out = -1;
  Program(const char* path, std::vector<std::string> args) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    args.insert(args.begin(), path);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn(&pid, path, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    out = pipeFds[0];
  }
  ~Program() {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
    if (out >= 0) ::close(out);
  }
  // Reads its output until the line that says it serves (a guard of real time only).
  bool Started() {
    std::string all;
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < guard) {
      pollfd p{out, POLLIN, 0};
      if (::poll(&p, 1, 200) <= 0) continue;
      char buffer[1024];
      const ssize_t n = ::read(out, buffer, sizeof buffer);
      if (n <= 0) return false;
      all.append(buffer, static_cast<std::size_t>(n));
      if (all.find("Ctrl+C ends") != std::string::npos) return true;
    }
    return false;
  }
  // User and system time so far, in clock ticks.
  long CpuTicks() const {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
      if (i == 14) utime = std::stol(field);
      if (i == 15) {
        stime = std::stol(field);
        break;
      }
    }
    return utime + stime;
  }
};

void Idle(benchmark::State& state, const char* path, const std::vector<std::string>& args) {
  Program program(path, args);
  if (!program.Started()) {
    state.SkipWithError("the program did not start");
    return;
  }
  const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
  double percent = 0;
  for (auto _ : state) {
    const long before = program.CpuTicks();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    percent = 100.0 * static_cast<double>(program.CpuTicks() - before) / static_cast<double>(ticksPerSecond) / seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["cpu_percent_of_a_core"] = percent;
}

void SimModemIdle(benchmark::State& state) { Idle(state, FERROX_SIMMODEM, {"cc2541_ble", "--quiet"}); }
void SimReceiverWithFourModemsIdle(benchmark::State& state) {
  Idle(state, FERROX_SIMRCV,
       {"--quiet", "--modem", "dev/ser/a=Quessa_SURV", "--modem", "dev/ser/b=Soren2", "--modem",
        "dev/ser/c=AW401", "--modem", "dev/ser/d=CC2541_BLE"});
}

BENCHMARK(SimModemIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(SimReceiverWithFourModemsIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
