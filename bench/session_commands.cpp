// Commands per second through receiver sessions over an in-memory port pair to the simulated
// receiver (one session, ten sessions on ten threads, and batches of ten), and the CPU time the
// receiver's I/O thread takes while the line is idle.
#include <benchmark/benchmark.h>

#include <dirent.h>

#include <chrono>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "corvel/INotice.h"
#include "corvel/IReceiver.h"
#include "corvelport/portpair.h"
#include "simulator/lib/portlink.h"
#include "simulator/lib/simreceiver.h"
#include "tavrin/wyn/dispatcher.h"

namespace {

struct Rig {
  explicit Rig(bool open = true) : link(sim, pair.PeerPort()) {
    pair.SystemPort()->Open();
    receiver = corvel::IReceiver::CreateInstance(pair.SystemPort());
    if (open) receiver->Open(nullptr, {});
  }
  ~Rig() { receiver->Close(); }
  corvel::test::PortPair pair;
  ferrox::sim::CSimReceiver sim;
  ferrox::sim::CSimPortLink link;
  std::shared_ptr<corvel::IReceiver> receiver;
};

Rig& SharedRig() {
  static Rig rig;
  return rig;
}

corvel::ISession::COMMAND Command(const wchar_t* text) {
  corvel::ISession::COMMAND command;
  command.text = text;
  command.timeout = corvel::ISession::kForever;
  command.flags = corvel::ISession::FLAG_CHECKSUM;
  command.notice = corvel::INoticeOverlapped::CreateInstance();
  return command;
}

bool Complete(corvel::ISession& session, const corvel::ISession::COMMAND& command) {
  if (pellard::WaitFor(*command.notice, 10000) != pellard::WAIT_OBJECT_0) return false;
  corvel::ISession::REPLY reply;
  return session.GetReply(command.id, reply, true) && command.notice->GetCode() == 0;
}

// One command at a time per thread: the round trip through session, port, simulated receiver and
// I/O thread. With several threads each has its own session on the same receiver.
void BM_Commands(benchmark::State& state) {
  auto session = SharedRig().receiver->CreateSession({});
  std::int64_t failed = 0;
  for (auto _ : state) {
    auto command = Command(L"print,/par/pos/elev");
    command.id = session->SendCommand(command);
    if (!Complete(*session, command)) ++failed;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["failed"] = static_cast<double>(failed);
}
BENCHMARK(BM_Commands)->Threads(1)->Threads(10)->UseRealTime();

// Ten commands per SendCommands call: they share port writes and come back in one read.
void BM_Batched(benchmark::State& state) {
  auto session = SharedRig().receiver->CreateSession({});
  std::int64_t failed = 0;
  for (auto _ : state) {
    std::vector<corvel::ISession::COMMAND> batch;
    for (int i = 0; i < 10; ++i)
      batch.push_back(Command(i % 2 ? L"print,/par/pos/mode" : L"set,/par/pos/elev,12"));
    session->SendCommands(batch);
    for (const auto& command : batch) failed += Complete(*session, command) ? 0 : 1;
  }
  state.SetItemsProcessed(state.iterations() * 10);
  state.counters["failed"] = static_cast<double>(failed);
}
BENCHMARK(BM_Batched)->UseRealTime();

std::set<std::string> Tasks() {
  std::set<std::string> tasks;
  if (DIR* dir = ::opendir("/proc/self/task")) {
    while (dirent* entry = ::readdir(dir)) {
      if (entry->d_name[0] != '.') tasks.insert(entry->d_name);
    }
    ::closedir(dir);
  }
  return tasks;
}

// Nanoseconds the task has run on a CPU (the first field of its schedstat).
double CpuNs(const std::string& task) {
  std::ifstream in("/proc/self/task/" + task + "/schedstat");
  double ns = 0;
  in >> ns;
  return ns;
}

// The I/O thread is the one task that Open adds; its CPU time is measured over one idle second.
void BM_IdleIoThreadCpu(benchmark::State& state) {
  Rig rig(false);
  const auto before = Tasks();
  rig.receiver->Open(nullptr, {});
  std::vector<std::string> added;
  for (const auto& task : Tasks()) {
    if (!before.count(task)) added.push_back(task);
  }
  if (added.size() != 1) {
    state.SkipWithError("could not tell the I/O thread");
    return;
  }
  double usPerSecond = 0;
  for (auto _ : state) {
    const double start = CpuNs(added.front());
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    usPerSecond = (CpuNs(added.front()) - start) / 1000.0 / seconds;
  }
  state.counters["io_cpu_us_per_s"] = usPerSecond;
}
BENCHMARK(BM_IdleIoThreadCpu)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
