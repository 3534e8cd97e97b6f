// Settings files: the export's read and the import's write of the shipped dictionary against the
// simulated receiver over TCP and over a pty paced at 115200 (commands sent and wall time, each
// count held to its bound; over the paced line also the line time of the bytes that crossed and
// the wall time's share of it), and the file side of a 1 MB file made with a generated dictionary and of the
// shipped one (ToJSON and the write; the read, the parse and FromJSON), with the peak memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "paced_sim_rig.h"
#include "tessanlib/settingsfile/CZqvReceiverAccessor.h"
#include "tessanlib/settingsfile/Dictionary.h"
#include "tessanlib/settingsfile/Helpers.h"
#include "tessanlib/settingsfile/SettingsFile.h"
#include "tessanlib/settingsfile/Variable.h"

namespace {

using namespace MIVO2JSON;

const std::string kShipped = std::string(FERROX_SHIPPED_DATA_DIR) + "/MIVO2JSON.xml";

std::shared_ptr<Object> Tree(const std::string& path) {
  static std::map<std::string, Dictionary> loaded;
  Dictionary& d = loaded[path];
  if (!d.GetRoot() || d.GetRoot()->GetChildren().empty()) {
    pellard::ustring error;
    d.Load(pellard::ustring::fromUtf8(path), error);
  }
  return d.CopySubtree("/Receiver");
}

void ForEachVariable(const Object& object, const std::function<void(Variable&)>& f) {
  for (const auto& child : object.GetChildren()) {
    if (const auto sub = std::dynamic_pointer_cast<Object>(child)) ForEachVariable(*sub, f);
    if (const auto v = std::dynamic_pointer_cast<Variable>(child)) f(*v);
  }
}

void Select(Element& e, bool writableOnly) {
  e.SetSelected(!writableOnly || !e.GetAttributes().readOnly);
  if (auto* o = dynamic_cast<Object*>(&e)) {
    for (const auto& child : o->GetChildren()) Select(*child, writableOnly);
  }
}

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The commands of the receiver's log: all of them, and the distinct listed and printed paths.
struct Sent {
  std::size_t all = 0;
  std::set<std::wstring> lists, prints;
  std::vector<std::wstring> changes;  // neither list nor print
  std::size_t repeated = 0;           // lists and prints of a path asked before
  explicit Sent(const ferrox::sim::CSimReceiver& sim) {
    std::set<std::wstring> asked;
    for (const auto& record : sim.GetLog()) {
      if (record.tag.rfind("etx?", 0) == 0) continue;
      ++all;
      const bool query = record.text.rfind(L"list,", 0) == 0 || record.text.rfind(L"print,", 0) == 0;
      if (query && !asked.insert(record.text).second) ++repeated;
      if (record.text.rfind(L"list,", 0) == 0) {
        lists.insert(record.text);
      } else if (record.text.rfind(L"print,", 0) == 0) {
        prints.insert(record.text);
      } else {
        changes.push_back(record.text);
      }
    }
  }
};

// Over a paced line: the line time of what crossed during one run, and the run's wall time as a
// multiple of it.
struct LineShare {
  const ferrox::bench::PtySimRig* rig = nullptr;
  std::size_t to = 0, from = 0;
  double line = 0, wall = 0;
  std::chrono::steady_clock::time_point start;
  void Begin() {
    if (!rig) return;
    to = rig->link.BytesToReceiver();
    from = rig->link.BytesFromReceiver();
    start = std::chrono::steady_clock::now();
  }
  void End() {
    if (!rig) return;
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    line = rig->LineSecondsSince(to, from);
  }
  void Report(benchmark::State& state, double goal) const {
    if (!rig) return;
    state.counters["line_s"] = line;
    state.counters["wall_s"] = wall;
    state.counters["wall_per_line"] = line > 0 ? wall / line : 0;
    state.counters["goal_wall_per_line"] = goal;
  }
};

// The read of the whole shipped tree, as the export's parameter page does it.
void ExportRead(benchmark::State& state, const std::shared_ptr<corvel::IReceiver>& receiver,
                ferrox::sim::CSimReceiver& sim, const ferrox::bench::PtySimRig* paced = nullptr) {
  std::size_t commands = 0, lists = 0, prints = 0, repeated = 0, both = 0;
  LineShare share;
  share.rig = paced;
  for (auto _ : state) {
    const auto tree = Tree(kShipped);
    sim.ClearLog();
    CZqvReceiverAccessor accessor(receiver);
    share.Begin();
    tree->ReadFromReceiver(accessor, nullptr, nullptr, true, false, false);
    share.End();
    const Sent sent(sim);
    commands = sent.all;
    lists = sent.lists.size();
    prints = sent.prints.size();
    repeated = sent.repeated;
    both = 0;
    for (const auto& list : sent.lists) both += sent.prints.count(L"print," + list.substr(5));
  }
  state.counters["listed_and_printed"] = double(both);
  // The identity's three prints, each path listed once and each path printed once.
  if (commands > 3 + lists + prints || repeated) state.SkipWithError("a path was asked more than once");
  share.Report(state, 1.2);
  state.counters["commands"] = double(commands);
  state.counters["distinct_lists"] = double(lists);
  state.counters["distinct_prints"] = double(prints);
}

// The receiver's own settings written back, everything writable selected, as the import's
// progress page does it; the changing commands are held to what each kind of Variable needs.
void ImportWrite(benchmark::State& state, const std::shared_ptr<corvel::IReceiver>& receiver,
                 ferrox::sim::CSimReceiver& sim, const ferrox::bench::PtySimRig* paced = nullptr) {
  const auto exported = Tree(kShipped);
  {
    CZqvReceiverAccessor accessor(receiver);
    exported->ReadFromReceiver(accessor, nullptr, nullptr, true, true, false);
  }
  Select(*exported, true);
  std::size_t commands = 0, changes = 0, expected = 0, repeated = 0;
  LineShare share;
  share.rig = paced;
  for (auto _ : state) {
    sim.ClearLog();
    CZqvReceiverAccessor accessor(receiver);
    share.Begin();
    Object::WriteToReceiver(*exported, accessor, nullptr, nullptr);
    share.End();
    const Sent sent(sim);
    commands = sent.all;
    repeated = sent.repeated;
    changes = sent.changes.size() + std::count_if(sent.prints.begin(), sent.prints.end(), [](const std::wstring& p) {
                return p.rfind(L"print,/par/rcv/", 0) != 0;
              });
  }
  // 1 per plain Variable, 2 per merged list, 1 + items per port output, 1 + 2 x items per set.
  std::set<std::string> merged;
  CZqvReceiverAccessor accessor(receiver);
  ForEachVariable(*exported, [&](Variable& v) {
    MivoCommand c;
    if (!v.IsSelected() || v.GetValueRef().IsEmpty() || !v.FindCommand(accessor, c)) return;
    const std::size_t items = v.GetType() == MessageArray ? v.GetValueRef().GetMessages().size() : 0;
    if (v.GetAlt() == "OMode") {
      expected += 1 + items;
    } else if (v.GetAlt() == "DefMsgSet") {
      expected += 1 + 2 * items;
    } else if (c.Index >= 0) {
      expected += merged.insert(c.Parameter).second ? 2 : 0;
    } else {
      expected += 1;
    }
  });
  if (changes != expected) state.SkipWithError("the write sent another count than its Variables need");
  if (repeated) state.SkipWithError("a path was asked more than once");
  share.Report(state, 1.3);
  state.counters["commands"] = double(commands);
  state.counters["writes"] = double(changes);
}

void ExportReadTcp(benchmark::State& state) {
  ferrox::bench::TcpSimRig rig;
  ExportRead(state, rig.receiver, rig.sim);
}
void ExportReadPty115200(benchmark::State& state) {
  ferrox::bench::PtySimRig rig({}, 115200, true);
  ExportRead(state, rig.receiver, rig.sim, &rig);
}
void ImportWriteTcp(benchmark::State& state) {
  ferrox::bench::TcpSimRig rig;
  ImportWrite(state, rig.receiver, rig.sim);
}
void ImportWritePty115200(benchmark::State& state) {
  ferrox::bench::PtySimRig rig({}, 115200, true);
  ImportWrite(state, rig.receiver, rig.sim, &rig);
}
BENCHMARK(ExportReadTcp)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ExportReadPty115200)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ImportWriteTcp)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportWritePty115200)->Unit(benchmark::kMillisecond)->Iterations(2);

// 40 Objects of 500 text Variables with 40-character values: a file of some 1 MB.
std::string GeneratedDictionary() {
  const std::string path = (std::filesystem::temp_directory_path() / "ferrox-bench-settings-file.xml").string();
  std::ofstream out(path, std::ios::binary);
  out << "<Objects><Object Name=\"Receiver\">";
  for (int area = 0; area < 40; ++area) {
    out << "<Object Name=\"area" << area << "\"><Object Name=\"item#\" For=\"#:1,500\">"
        << "<Variable Name=\"text\" Type=\"QString\"><MIVO Parameter=\"x/a" << area << "/#\"/></Variable>"
        << "</Object></Object>";
  }
  out << "</Object></Objects>";
  return path;
}

std::shared_ptr<Object> Filled(const std::string& dictionary) {
  const auto tree = Tree(dictionary);
  ForEachVariable(*tree, [](Variable& v) {
    if (v.GetType() == ValueType::QString || v.GetType() == String) v.GetValueRef().SetString(std::string(40, 'v'));
    if (v.GetType() == Integer) v.GetValueRef().SetInteger(123456);
    if (v.GetType() == Float) v.GetValueRef().SetFloat(12.5);
  });
  Select(*tree, false);
  return tree;
}

std::string FilePath() { return (std::filesystem::temp_directory_path() / "ferrox-bench-settings.json").string(); }

void Write(benchmark::State& state, const std::string& dictionary) {
  const auto tree = Filled(dictionary);
  const long before = PeakRssKb();
  for (auto _ : state) WriteSettingsFile(pellard::ustring::fromUtf8(FilePath()), *tree);
  state.counters["bytes"] = double(std::filesystem::file_size(FilePath()));
  state.counters["peak_rss_growth_kb"] = double(PeakRssKb() - before);
}

void Read(benchmark::State& state, const std::string& dictionary) {
  WriteSettingsFile(pellard::ustring::fromUtf8(FilePath()), *Filled(dictionary));
  const long before = PeakRssKb();
  for (auto _ : state) {
    state.PauseTiming();
    const auto tree = Tree(dictionary);
    state.ResumeTiming();
    rapidjson::Document document;
    if (!ReadSettingsFile(pellard::ustring::fromUtf8(FilePath()), document)) state.SkipWithError("not parsed");
    Object::FromJSON(*tree, document, true, true);
    benchmark::DoNotOptimize(tree);
  }
  state.counters["bytes"] = double(std::filesystem::file_size(FilePath()));
  state.counters["peak_rss_growth_kb"] = double(PeakRssKb() - before);
}

void WriteGenerated(benchmark::State& state) { Write(state, GeneratedDictionary()); }
void ReadGenerated(benchmark::State& state) { Read(state, GeneratedDictionary()); }
void WriteShipped(benchmark::State& state) { Write(state, kShipped); }
void ReadShipped(benchmark::State& state) { Read(state, kShipped); }
BENCHMARK(WriteGenerated)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadGenerated)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteShipped)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadShipped)->Unit(benchmark::kMillisecond);

}  // namespace
