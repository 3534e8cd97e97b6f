// ferrox-simmodem: one simulated radio or cellular module (with a second one behind it, for the
// models that carry one) for a person to try the program's modem drivers without hardware, on
// the handheld's own port: a pseudo-terminal to open as a serial port, or a loopback TCP port.
// It prints what its host sends (secrets masked) and runs until Ctrl+C or SIGTERM.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "corvelport/portpair.h"
#include "simulator/lib/lineprinter.h"
#include "simulator/lib/modems/commandlog.h"
#include "simulator/lib/modems/modemfault.h"
#include "simulator/lib/modems/peertable.h"
#include "simulator/lib/modems/tcphost.h"
#include "simulator/lib/programoptions.h"

namespace {

using ferrox::sim::BadValue;

// Kept by hand apart from kOptions, so a new option needs an entry in both. The model list is not
// part of it: main prints ModelList() after it.
constexpr const char* kUsage =
    "usage: ferrox-simmodem MODEL[:SECOND] [options]\n"
    "  Serves one simulated modem for the handheld's own port (\"EXT\"); SECOND is a second one\n"
    "  behind it (a cellular module behind a radio's GSM path), for the models that carry one.\n"
    "  MODEL is a model id or its part after \"|\", in any case.\n"
    "  --pty             on a pseudo-terminal: open the printed path as a serial port (the default)\n"
    "  --tcp PORT        on a TCP port of 127.0.0.1 instead (0: a free port), one client at a time;\n"
    "                    no rates apply there\n"
    "  --rate N          the modem's rate in baud (default: the model's)\n"
    "  --state FILE      the modem's state, a JSON file (default: the model's profile)\n"
    "  --fault RULE      a fault, repeatable: KIND[:ARG][@COMMAND] [at SECONDS], SECONDS after the\n"
    "                    start (without: from the start), COMMAND the start of the commands it\n"
    "                    holds for (without: every answer). KIND one of\n"
    "                      silence          no answer\n"
    "                      error[:TEXT]     TEXT (without: the model's own error answer: \"@05\",\n"
    "                                       \"Error: ...\", \"ERROR\") instead; a TEXT holding \"@\",\n"
    "                                       \":\" or \" at \" goes in double quotes\n"
    "                      garble           the answer's bytes arrive changed\n"
    "                      drop             the modem falls off the line (a TCP client is cut off)\n"
    "                      reboot           the modem restarts: back in data mode\n"
    "                      nak:N            the Nth block of an upload is refused once\n"
    "                    e.g. \"silence\", \"error@ATI\", 'error:\"@03\"@SAVE', \"reboot at 30\", \"nak:3\"\n"
    "  --quiet           do not print the commands received\n";

// Holds the parsed command line. A rate of 0 means "not given", while tcp is an optional because
// port 0 is a valid request for a free port. pty serves only to detect a clash with --tcp, as the
// pseudo-terminal is the default anyway. models collects all the plain arguments so that main can
// check their number.
struct Options {
  bool pty = false;
  std::optional<std::uint16_t> tcp;
  unsigned rate = 0;
  std::optional<std::string> stateFile;
  std::vector<ferrox::sim::ModemFault> faults;
  bool quiet = false;
  std::vector<std::string> models;
};

// The flag after the name tells whether the option takes a value. The handlers reject bad input by
// throwing BadValue, which main turns into a message and exit code 2.
constexpr ferrox::sim::ProgramOption<Options> kOptions[] = {
    {"--pty", false, [](Options& o, auto, auto) { o.pty = true; }},
    {"--tcp", true,
     [](Options& o, auto option, auto value) {
       const unsigned port = ferrox::sim::Number<unsigned>(option, value);
       // The range is checked on the wide number, before the cast: 65536 cut to 16 bits would
       // become 0 and quietly ask for a free port.
       if (port > 65535) throw BadValue{"--tcp: not a TCP port (0 to 65535): " + std::string(value)};
       o.tcp = static_cast<std::uint16_t>(port);
     }},
    {"--rate", true,
     [](Options& o, auto option, auto value) {
       o.rate = ferrox::sim::Number<unsigned>(option, value);
       if (!ferrox::sim::IsModemRate(o.rate))
         throw BadValue{"--rate: one of " + ferrox::sim::ModemRates() + ": " + std::string(value)};
     }},
    {"--state", true, [](Options& o, auto, auto value) { o.stateFile = std::string(value); }},
    {"--fault", true,
     [](Options& o, auto, auto value) {
       std::string error;
       const auto fault = ferrox::sim::ParseModemFault(value, error);
       if (!fault) throw BadValue{"--fault: " + error};
       // Appends, so repeated --fault options add up in the order given.
       o.faults.push_back(*fault);
     }},
    {"--quiet", false, [](Options& o, auto, auto) { o.quiet = true; }},
};

// Built from the peer table, so the help follows the models as they are added or removed there.
std::string ModelList() {
  std::string list = "models (default rate):\n";
  for (const ferrox::sim::PeerRow& row : ferrox::sim::PeerTable()) {
    list += "  " + std::string(row.id) + " (" + std::to_string(row.rate) + " baud)" +
            (row.carriesSecond ? ", carries a second device" : "") + "\n";
  }
  return list;
}

std::string ReadStateFile(const std::string& path) {
  // Binary mode hands the bytes on unchanged. An empty file gives an empty string, the same state
  // as without --state.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw BadValue{"--state: cannot read " + path};
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

}  // namespace

// Works in two stages: the first try block checks the arguments and reads the state file before
// any device starts, the second starts the devices, waits for a signal and takes them down. Exit
// codes are 0 for help or a normal stop, 2 for a BadValue from either stage and 1 for another
// exception while the modem is set up or running.
int main(int argc, char** argv) {
  Options options;
  const ferrox::sim::PeerRow* first = nullptr;
  const ferrox::sim::PeerRow* second = nullptr;
  std::string state;
  try {
    // A false result leads to the help text and exit code 0, not to an error; bad options arrive
    // as BadValue.
    if (!ferrox::sim::ParseProgramOptions<Options>(argc, argv, kOptions, options,
                                                   [&](std::string_view model) { options.models.emplace_back(model); })) {
      std::cout << kUsage << ModelList();
      return 0;
    }
    // A second device is no second argument: it is joined to the first with a colon, as
    // MODEL:SECOND, and taken apart by ParseModemPair.
    if (options.models.size() != 1)
      throw BadValue{std::string(options.models.empty() ? "no model given" : "one model only") + " (known: " +
                     ferrox::sim::KnownModels() + ")"};
    if (options.pty && options.tcp) throw BadValue{"--pty and --tcp: one of them"};
    std::string error;
    if (!ferrox::sim::ParseModemPair(options.models.front(), first, second, error)) throw BadValue{error};
    if (options.stateFile) state = ReadStateFile(*options.stateFile);
  } catch (const BadValue& bad) {
    std::cerr << "ferrox-simmodem: " << bad.message << "\n";
    return 2;
  }

  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // sigwait below needs both signals blocked, and threads started later inherit this mask, so it
  // has to be set before the devices start. Otherwise the default action could end the process
  // without the teardown. A Ctrl+C during startup stays pending and is taken as soon as sigwait is
  // reached.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  // Writing to a connection whose client has gone then fails with an error instead of ending the
  // process.
  std::signal(SIGPIPE, SIG_IGN);

  try {
    std::optional<ferrox::sim::CLinePrinter> printer;
    // Stays empty with --quiet; the code below tests it before it prints or sets an observer.
    if (!options.quiet) printer.emplace();
    // A second device hangs on a cable behind the first.
    std::optional<corvel::test::PortPair> cable;
    // Declared after the cable, so that when an exception unwinds the block this device is
    // destroyed before the cable it hangs on.
    std::unique_ptr<ferrox::sim::CHostedModem> behind;
    std::string error;
    if (second) {
      cable.emplace();
      // Both ends are open before a device is started on them: the second device works at the peer
      // end, the first modem gets the system end through setup.second.
      cable->SystemPort()->Open();
      cable->PeerPort()->Open();
      behind = ferrox::sim::StartBehind(*second, cable->PeerPort(), cable->SystemPort(), error);
      if (!behind) throw BadValue{error};
    }
    ferrox::sim::ModemSetup setup;
    setup.state = state;
    // Passes 0 on when --rate was not given; the rate shown and used for TCP is worked out
    // separately below.
    setup.rate = options.rate;
    setup.faults = options.faults;
    if (cable) setup.second = cable->SystemPort();
    auto modem = ferrox::sim::StartModem(*first, setup, error);
    if (!modem) throw BadValue{error};
    // Each command on its own line, with the line it came on: the modem's, or the cable to the
    // device behind it.
    const std::string where = options.tcp ? std::string("tcp") : modem->Wire().SlavePath();
    ferrox::sim::CModemCommandLog log([&printer, &where](std::string line) {
      if (printer) printer->Print(where + " <- " + line);
    });
    const std::string behindName = second ? std::string(second->id) + " (behind)" : std::string();
    ferrox::sim::CModemCommandLog behindLog([&printer, &behindName](std::string line) {
      if (printer) printer->Print(behindName + " <- " + line);
    });
    // The observer gets raw bytes, and the log turns them into lines for its callback. With
    // --quiet no observer is set, so nothing is collected.
    if (printer) modem->Wire().SetObserver([&log](std::string_view bytes) { log.Add(bytes); });
    if (printer && behind) behind->Wire().SetObserver([&behindLog](std::string_view bytes) { behindLog.Add(bytes); });

    // With --rate 9600 this is 9600 whatever the model; without the option it is the model's rate
    // from the table.
    const unsigned rate = options.rate ? options.rate : first->rate;
    std::optional<ferrox::sim::CSimModemTcpHost> tcp;
    std::cout << "simulated modem " << first->id;
    if (options.tcp) {
      tcp.emplace(modem->Wire(), rate, *options.tcp);
      // Prints the port the host reports, not the option's value, since with --tcp 0 the number is
      // known only now.
      std::cout << " on tcp 127.0.0.1:" << tcp->Port();
    } else {
      std::cout << " on pty " << modem->Wire().SlavePath() << " at " << rate << " baud";
    }
    std::cout << "\n";
    if (second) std::cout << "  with " << second->id << " behind it\n";
    // Uses endl to flush: the process blocks next, and a reader on a pipe would otherwise not see
    // the path or port it has to open.
    std::cout << "(Ctrl+C ends)" << std::endl;
    int received = 0;
    // Holds the main thread until SIGINT or SIGTERM. Which one came is not looked at; both lead to
    // the same orderly stop.
    sigwait(&signals, &received);
    std::cout << "ferrox-simmodem: stopped" << std::endl;
    // The observers refer to the logs by reference, so they are detached before the teardown
    // begins.
    modem->Wire().SetObserver({});
    if (behind) behind->Wire().SetObserver({});
    // Takes down from the outside in: the TCP host goes first because it was built on the modem's
    // wire, then the modem, which was given the cable's end, then the device behind it. The cable
    // itself goes last, when the block ends.
    tcp.reset();
    modem.reset();
    behind.reset();
  } catch (const BadValue& bad) {
    // Devices that could not be started end up here with the reason from StartModem or
    // StartBehind, and count as bad input.
    std::cerr << "ferrox-simmodem: " << bad.message << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "ferrox-simmodem: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
