// ferrox-simrcv: the simulated receiver for a person to try the program, or a terminal, without
// hardware. It serves pseudo-terminals (open the printed path as a serial port) and TCP ports,
// streams the messages switched on with "em" on the real clock, moves files by block transfer,
// shows the faults it is told to, prints every command it receives, and runs until Ctrl+C.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "pellard/redact.h"
#include "pellard/ustring.h"
#include "simulator/lib/bridge/serialbridge.h"
#include "simulator/lib/faultrule.h"
#include "simulator/lib/files/samples.h"
#include "simulator/lib/files/stick.h"
#include "simulator/lib/lineprinter.h"
#include "simulator/lib/livepump.h"
#include "simulator/lib/modems/commandlog.h"
#include "simulator/lib/modems/receivermodems.h"
#include "simulator/lib/programoptions.h"
#include "simulator/lib/ptylink.h"
#include "simulator/lib/scenario/scenario.h"
#include "simulator/lib/simreceiver.h"
#include "simulator/lib/tcpserver.h"

namespace {

constexpr const char* kUsage =
    "usage: ferrox-simrcv [options]\n"
    "  Serves the simulated receiver on a pty and on TCP (default: one of each, TCP on a free port of\n"
    "  127.0.0.1). A --pty or --tcp given replaces the default of its kind; repeat it for more.\n"
    "  --pty             a pseudo-terminal (receiver ports dev/ser/a, b, ...)\n"
    "  --tcp PORT        a TCP listener (0: a free port); each client gets its own receiver port\n"
    "                    dev/tcp/a, b, ...\n"
    "  --no-pty, --no-tcp  none of that kind\n"
    "  --bind ADDRESS    listen on this IPv4 address (default 127.0.0.1)\n"
    "  --tree FILE       the parameter tree (default: data/simulator/receiver.xml)\n"
    "  --scenario FILE   a JSON scenario (data/simulator/scenarios/example.json shows every key);\n"
    "                    the options below override it\n"
    "  --position LAT,LON,HEIGHT   degrees, degrees, metres\n"
    "  --start TIME      receiver time at start, UTC: 2024-05-17T10:20:30Z (default: now)\n"
    "  --rate K          receiver seconds per real second (default 1)\n"
    "  --seed N          seed of the random figures\n"
    "  --fault RULE      a fault, repeatable: KIND[:ARG][@PATH] [at SECONDS], SECONDS of receiver\n"
    "                    time after the start (without: from the start). KIND one of\n"
    "                      silence[@PATH]      commands on the path get no answer\n"
    "                      error:TEXT[@PATH]   they get the error reply TEXT\n"
    "                      garbage[@PATH]      they get bytes that answer nothing\n"
    "                      drop[@PATH]         a command on the path drops its link; without a\n"
    "                                          path every link drops once, at the time\n"
    "                      badsum:N            every Nth epoch frame has a wrong checksum\n"
    "                      dtp:KIND[:BLOCK[:COUNT]]  the next block transfer gets the fault: badcrc,\n"
    "                                          lostack, noise, abort, silence, nakstorm, droplink, lostready\n"
    "                    e.g. \"drop at 3\", \"silence@/par/pos\", \"badsum:5\", \"dtp:lostack:3\"\n"
    "  --bare-errors     error replies without braces\n"
    "  --log N           keep the last N commands in the command log (default: none)\n"
    "  --quiet           do not print the commands received\n"
    "  --stick           a USB stick is plugged in at the start (kill -USR1 PID pulls a stick\n"
    "                    out or plugs one in, by turns, also without this option)\n"
    "  --modem PORT=MODEL[:SECOND][@RATE]  a simulated modem cabled to the receiver port, repeatable:\n"
    "                    PORT one of dev/ser/a to dev/ser/d or dev/modem/a (the internal modem),\n"
    "                    MODEL as ferrox-simmodem --help lists them, SECOND one behind it, RATE\n"
    "                    its rate in baud (default: the model's); the port's slot remembers it and\n"
    "                    the ptys take the other serial ports\n"
    "  --receiver-model TEXT  the receiver's model (\"PLC6\" carries the Bluetooth Smart module on\n"
    "                    dev/ser/d); the drivers accept only the receiver models they know\n";

using ferrox::sim::BadValue;
using ferrox::sim::Number;

// "2024-05-17T10:20:30Z", fractions of a second and the "Z" optional: UTC milliseconds.
std::int64_t ParseStart(std::string_view text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  double s = 0;
  char tail[4] = {};
  const std::string copy(text);
  const int n = std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%lf%3s", &y, &mo, &d, &h, &mi, &s, tail);
  const bool zoneOk = n == 6 || (n == 7 && std::string_view(tail) == "Z");
  if (n < 6 || !zoneOk || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s < 0 || s >= 61)
    throw BadValue{"--start: not a UTC time like 2024-05-17T10:20:30Z: " + copy};
  std::tm parts{};
  parts.tm_year = y - 1900;
  parts.tm_mon = mo - 1;
  parts.tm_mday = d;
  parts.tm_hour = h;
  parts.tm_min = mi;
  const std::int64_t seconds = static_cast<std::int64_t>(::timegm(&parts));
  return seconds * 1000 + static_cast<std::int64_t>(std::llround(s * 1000));
}

void ParsePosition(std::string_view text, ferrox::sim::Scenario& scenario) {
  double values[3];
  for (int i = 0; i < 3; ++i) {
    const std::size_t comma = text.find(',');
    if ((i < 2) == (comma == std::string_view::npos))
      throw BadValue{"--position: not LAT,LON,HEIGHT: " + std::string(text)};
    values[i] = Number<double>("--position", text.substr(0, comma));
    text.remove_prefix(i < 2 ? comma + 1 : text.size());
  }
  if (std::fabs(values[0]) > 90 || std::fabs(values[1]) > 180)
    throw BadValue{"--position: latitude within +-90 and longitude within +-180 degrees"};
  scenario.latitudeDeg = values[0];
  scenario.longitudeDeg = values[1];
  scenario.heightM = values[2];
}

struct Options {
  bool quiet = false;
  bool noPty = false;
  bool noTcp = false;
  int ptys = 0;
  std::vector<std::uint16_t> tcpPorts;
  std::string bind = "127.0.0.1";
  std::string tree = ferrox::sim::CParamTree::DefaultFile();
  std::optional<std::string> scenarioFile;
  std::vector<std::function<void(ferrox::sim::Scenario&)>> overrides;
  std::vector<std::string> faults;
  std::optional<std::size_t> log;
  bool stick = false;
  std::vector<ferrox::sim::ReceiverModemSpec> modems;
  std::optional<std::wstring> receiverModel;
};

constexpr ferrox::sim::ProgramOption<Options> kOptions[] = {
    {"--pty", false, [](Options& o, auto, auto) { ++o.ptys; }},
    {"--tcp", true,
     [](Options& o, auto option, auto value) {
       const unsigned port = Number<unsigned>(option, value);
       if (port > 65535) throw BadValue{"--tcp: not a TCP port: " + std::string(value)};
       o.tcpPorts.push_back(static_cast<std::uint16_t>(port));
     }},
    {"--no-pty", false, [](Options& o, auto, auto) { o.noPty = true; }},
    {"--no-tcp", false, [](Options& o, auto, auto) { o.noTcp = true; }},
    {"--bind", true, [](Options& o, auto, auto value) { o.bind = std::string(value); }},
    {"--tree", true, [](Options& o, auto, auto value) { o.tree = std::string(value); }},
    {"--quiet", false, [](Options& o, auto, auto) { o.quiet = true; }},
    {"--scenario", true, [](Options& o, auto, auto value) { o.scenarioFile = std::string(value); }},
    {"--position", true,
     [](Options& o, auto, auto value) {
       ferrox::sim::Scenario check;
       ParsePosition(value, check);
       o.overrides.push_back([text = std::string(value)](ferrox::sim::Scenario& s) { ParsePosition(text, s); });
     }},
    {"--start", true,
     [](Options& o, auto, auto value) {
       const std::int64_t ms = ParseStart(value);
       o.overrides.push_back([ms](ferrox::sim::Scenario& s) { s.startUtcMs = ms; });
     }},
    {"--rate", true,
     [](Options& o, auto option, auto value) {
       const double rate = Number<double>(option, value);
       if (rate <= 0 || rate > 1000) throw BadValue{"--rate: a factor above 0 and up to 1000: " + std::string(value)};
       o.overrides.push_back([rate](ferrox::sim::Scenario& s) { s.rate = rate; });
     }},
    {"--seed", true,
     [](Options& o, auto option, auto value) {
       const std::uint64_t seed = Number<std::uint64_t>(option, value);
       o.overrides.push_back([seed](ferrox::sim::Scenario& s) { s.seed = seed; });
     }},
    {"--fault", true,
     [](Options& o, auto, auto value) {
       std::string error;
       if (!ferrox::sim::ParseFaultRule(value, error)) throw BadValue{"--fault: " + error};
       o.faults.emplace_back(value);
     }},
    {"--bare-errors", false,
     [](Options& o, auto, auto) { o.overrides.push_back([](ferrox::sim::Scenario& s) { s.bareErrors = true; }); }},
    {"--log", true, [](Options& o, auto option, auto value) { o.log = Number<std::size_t>(option, value); }},
    {"--stick", false, [](Options& o, auto, auto) { o.stick = true; }},
    {"--modem", true,
     [](Options& o, auto, auto value) {
       std::string error;
       const auto spec = ferrox::sim::ParseReceiverModem(value, error);
       if (!spec) throw BadValue{"--modem: " + error};
       o.modems.push_back(*spec);
     }},
    {"--receiver-model", true,
     [](Options& o, auto, auto value) {
       if (value.empty()) throw BadValue{"--receiver-model: a model text is missing"};
       o.receiverModel = pellard::ustring::fromUtf8(std::string(value));
     }},
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    if (!ferrox::sim::ParseProgramOptions<Options>(argc, argv, kOptions, options)) {
      std::cout << kUsage;
      return 0;
    }
  } catch (const BadValue& bad) {
    std::cerr << "ferrox-simrcv: " << bad.message << "\n";
    return 2;
  }

  ferrox::sim::Scenario scenario;
  if (options.scenarioFile) {
    std::string error;
    if (!ferrox::sim::LoadScenario(*options.scenarioFile, scenario, error)) {
      std::cerr << "ferrox-simrcv: " << error << "\n";
      return 2;
    }
  }
  for (const auto& apply : options.overrides) apply(scenario);
  std::vector<ferrox::sim::FaultRule> faults;
  std::vector<std::string> texts = scenario.faults;
  texts.insert(texts.end(), options.faults.begin(), options.faults.end());
  for (const std::string& text : texts) {
    std::string error;
    const auto fault = ferrox::sim::ParseFaultRule(text, error);
    if (!fault) {
      std::cerr << "ferrox-simrcv: " << error << "\n";
      return 2;
    }
    faults.push_back(*fault);
  }
  // The scenario's modems come first; a port the options name again is the options'.
  std::vector<ferrox::sim::ReceiverModemSpec> modems;
  for (const auto& spec : scenario.modems) {
    std::string error;
    const auto modem = ferrox::sim::MakeReceiverModem(spec, error);
    if (!modem) {
      std::cerr << "ferrox-simrcv: scenario modem on " << spec.port << ": " << error << "\n";
      return 2;
    }
    modems.push_back(*modem);
  }
  for (const auto& spec : options.modems) {
    std::erase_if(modems, [&](const ferrox::sim::ReceiverModemSpec& m) { return m.port == spec.port; });
    modems.push_back(spec);
  }
  const int ptys = options.noPty ? 0 : std::max(options.ptys, 1);
  if (options.noTcp) options.tcpPorts.clear();
  else if (options.tcpPorts.empty()) options.tcpPorts.push_back(0);
  if (ptys == 0 && options.tcpPorts.empty()) {
    std::cerr << "ferrox-simrcv: nothing to serve (both --no-pty and --no-tcp)\n";
    return 2;
  }

  // Ctrl+C and kill are taken by sigwait below, never by a thread of the simulator; a client
  // that goes away never ends the program.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  try {
    ferrox::sim::CSimReceiver receiver(options.tree);
    receiver.SetLogLimit(options.log.value_or(0));
    receiver.SetBareErrors(scenario.bareErrors);
    ferrox::sim::FillFileStore(receiver.Files(), scenario);
    const std::int64_t start = scenario.startUtcMs.value_or(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    ferrox::sim::CLivePump pump(receiver, scenario, start);
    std::optional<ferrox::sim::CLinePrinter> printer;
    if (!options.quiet) printer.emplace();
    // A command may switch messages on: the pump looks at once, so they start from the command.
    receiver.SetObserver([&printer, &pump](const ferrox::sim::CommandRecord& record) {
      pump.Wake();
      if (!printer) return;
      std::string line = pellard::ustring(record.port).toUtf8() + " <- ";
      if (!record.tag.empty()) line += "%" + record.tag + "% ";
      // A person's log shows what came, its secrets masked, as the simulated modems print theirs.
      line += pellard::RedactSecrets(record.text).toUtf8();
      if (record.hasChecksum) line += record.checksumOk ? "  (checksum ok)" : "  (checksum WRONG)";
      printer->Print(std::move(line));
    });
    for (const auto& fault : faults) pump.AddFault(fault);

    // Without a model of its own the receiver is one the first modem's drivers accept.
    if (!options.receiverModel) {
      for (const auto& spec : modems) {
        if (spec.model->receiverModel.empty()) continue;
        options.receiverModel = pellard::ustring::fromUtf8(std::string(spec.model->receiverModel));
        std::cout << "receiver model " << spec.model->receiverModel << " (its drivers accept " << spec.model->id
                  << " behind it)\n";
        break;
      }
    }
    if (options.receiverModel) ferrox::sim::SetReceiverModel(receiver, *options.receiverModel);
    // The serial ports' input modes: "none" ignores input, "echo" passes it on to another port.
    ferrox::sim::CSimSerialBridge bridge(receiver);
    // What the host sends the modems behind the receiver, a command a line with its port; the logs
    // outlive the modems that feed them.
    std::vector<std::unique_ptr<ferrox::sim::CModemCommandLog>> modemLogs;
    ferrox::sim::CReceiverModems receiverModems(receiver, bridge);
    for (const auto& spec : modems) {
      std::string error;
      if (!receiverModems.Add(spec, error)) {
        std::cerr << "ferrox-simrcv: --modem " << pellard::ustring(spec.port).toUtf8() << ": " << error << "\n";
        return 2;
      }
      if (printer) {
        const std::string port = pellard::ustring(spec.port).toUtf8();
        auto& log = *modemLogs.emplace_back(std::make_unique<ferrox::sim::CModemCommandLog>(
            [&printer, port](std::string line) { printer->Print(port + " modem <- " + line); }));
        receiverModems.WireOf(spec.port)->SetObserver([&log](std::string_view bytes) { log.Add(bytes); });
      }
      std::cout << "simulated modem " << spec.model->id;
      if (spec.secondary) std::cout << " (with " << spec.secondary->id << " behind it)";
      std::cout << " on receiver port " << pellard::ustring(spec.port).toUtf8() << " at "
                << ferrox::sim::ModemRate(spec) << " baud\n";
    }
    const auto taken = receiverModems.Ports();
    std::vector<std::unique_ptr<ferrox::sim::CSimPtyLink>> ptyLinks;
    for (wchar_t letter = L'a'; static_cast<int>(ptyLinks.size()) < ptys && letter <= L'z'; ++letter) {
      const std::wstring port = std::wstring(L"dev/ser/") + letter;
      if (std::find(taken.begin(), taken.end(), port) != taken.end()) continue;
      if (port != L"dev/ser/a") receiver.EnsurePort(port, L"dev/ser/a");
      ptyLinks.push_back(std::make_unique<ferrox::sim::CSimPtyLink>(receiver, port));
      std::cout << "simulated receiver on pty " << ptyLinks.back()->SlavePath() << " (receiver port "
                << pellard::ustring(port).toUtf8() << ")\n";
    }
    for (const auto& link : ptyLinks) bridge.Bind(*link, nullptr);
    std::vector<std::unique_ptr<ferrox::sim::CSimTcpServer>> servers;
    for (const std::uint16_t port : options.tcpPorts) {
      servers.push_back(std::make_unique<ferrox::sim::CSimTcpServer>(receiver, port, L"dev/tcp/a", options.bind));
      std::cout << "simulated receiver on tcp " << options.bind << ":" << servers.back()->Port()
                << " (receiver port dev/tcp/a)\n";
    }
    bool stickIn = options.stick;
    if (stickIn) {
      ferrox::sim::PlugStick(receiver, ferrox::sim::StartStickFiles());
      std::cout << "USB stick plugged in (kill -USR1 " << ::getpid() << " pulls it out)" << std::endl;
    }
    std::cout << "try: print,/par/rcv/model   list,/par/pos   em,/cur/term,wyn/PO:{1}   (Ctrl+C ends)"
              << std::endl;
    pump.Start();
    int received = 0;
    // SIGUSR1 pulls the stick out or plugs it in, as a person does at the receiver.
    while (sigwait(&signals, &received) == 0 && received == SIGUSR1) {
      if (stickIn) ferrox::sim::PullStick(receiver);
      else ferrox::sim::PlugStick(receiver, ferrox::sim::StartStickFiles());
      stickIn = !stickIn;
      std::cout << (stickIn ? "USB stick plugged in" : "USB stick pulled out") << std::endl;
    }
    std::cout << "ferrox-simrcv: stopped" << std::endl;
    pump.Stop();
    receiver.SetObserver({});
    for (const auto& link : ptyLinks) bridge.Unbind(*link);
  } catch (const std::exception& e) {
    std::cerr << "ferrox-simrcv: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
