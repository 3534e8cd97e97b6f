// ferrox-simrcv: the simulated receiver for a person to try the program, or a terminal, without
// hardware. It serves a pseudo-terminal (open the printed path as a serial port) and a TCP port on
// the loopback interface, prints every command it receives, and runs until Ctrl+C.
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "pellard/ustring.h"
#include "simulator/lib/ptylink.h"
#include "simulator/lib/simreceiver.h"
#include "simulator/lib/tcpserver.h"

namespace {

void Usage() {
  std::cout
      << "usage: ferrox-simrcv [--tcp PORT | --no-tcp] [--bind ADDRESS] [--no-pty] [--tree FILE] [--quiet]\n"
         "  Serves the simulated receiver on a pty and on TCP (default: a free port on 127.0.0.1).\n"
         "  --tcp PORT     listen on this TCP port (0: a free one)\n"
         "  --bind ADDRESS listen on this IPv4 address (default 127.0.0.1)\n"
         "  --no-tcp       no TCP port\n"
         "  --no-pty       no pseudo-terminal\n"
         "  --tree FILE    the parameter tree (default: data/simulator/receiver.xml)\n"
         "  --quiet        do not print the commands received\n";
}

bool ParsePort(std::string_view text, std::uint16_t& port) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > 65535) return false;
  port = static_cast<std::uint16_t>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool tcp = true;
  bool pty = true;
  bool quiet = false;
  std::uint16_t port = 0;
  std::string bind = "127.0.0.1";
  std::string tree = ferrox::sim::CParamTree::DefaultFile();
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--tcp" && hasValue) {
      if (!ParsePort(argv[++i], port)) {
        std::cerr << "ferrox-simrcv: not a TCP port: " << argv[i] << "\n";
        return 2;
      }
    } else if (arg == "--bind" && hasValue) {
      bind = argv[++i];
    } else if (arg == "--tree" && hasValue) {
      tree = argv[++i];
    } else if (arg == "--no-tcp") {
      tcp = false;
    } else if (arg == "--no-pty") {
      pty = false;
    } else if (arg == "--quiet") {
      quiet = true;
    } else if (arg == "--help" || arg == "-h") {
      Usage();
      return 0;
    } else {
      std::cerr << "ferrox-simrcv: unknown argument " << arg << "\n";
      Usage();
      return 2;
    }
  }

  // Ctrl+C and kill are taken by sigwait below, never by a thread of the simulator.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  try {
    ferrox::sim::CSimReceiver receiver(tree);
    if (!quiet) {
      receiver.SetObserver([](const ferrox::sim::CommandRecord& record) {
        std::string line = pellard::ustring(record.port).toUtf8() + " <- ";
        if (!record.tag.empty()) line += "%" + record.tag + "% ";
        line += pellard::ustring(record.text).toUtf8();
        if (record.hasChecksum) line += record.checksumOk ? "  (checksum ok)" : "  (checksum WRONG)";
        std::cout << line << std::endl;
      });
    }
    std::unique_ptr<ferrox::sim::CSimPtyLink> ptyLink;
    std::unique_ptr<ferrox::sim::CSimTcpServer> server;
    if (pty) {
      ptyLink = std::make_unique<ferrox::sim::CSimPtyLink>(receiver);
      std::cout << "simulated receiver on pty " << ptyLink->SlavePath() << " (receiver port dev/ser/a)\n";
    }
    if (tcp) {
      server = std::make_unique<ferrox::sim::CSimTcpServer>(receiver, port, L"dev/tcp/a", bind);
      std::cout << "simulated receiver on tcp " << bind << ":" << server->Port()
                << " (receiver port dev/tcp/a)\n";
    }
    if (!pty && !tcp) {
      std::cerr << "ferrox-simrcv: nothing to serve (both --no-pty and --no-tcp)\n";
      return 2;
    }
    std::cout << "try: print,/par/rcv/model   list,/par/pos   set,/par/pos/elev,15   (Ctrl+C ends)"
              << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    std::cout << "ferrox-simrcv: stopped" << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "ferrox-simrcv: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
