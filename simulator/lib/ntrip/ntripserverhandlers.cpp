// The simulated receiver's numbered NTRIP servers: "set,/app/ntrip/server/<1 or 2>/mode,on" starts
// the server with its settings once the reply is out, sending the messages of dev/ntrip/b (server
// 1) or dev/ntrip/c (server 2); "off" stops it. Each server's state and last error are kept beside
// its settings, in "state" and "error".
#include <span>

#include "simulator/lib/commandtable.h"
#include "simulator/lib/ntrip/ntripserver.h"
#include "simulator/lib/ntrip/ntripsettings.h"

namespace ferrox::sim {

namespace {

constexpr std::wstring_view kNtripserverhandlersFolder = L"/app/ntrip/server/";

// The server's number (1 or 2) of a "set" of its mode; 0 for any other set.
int ServerOf(std::wstring_view args) {
  const std::wstring path = FirstParameterPath(args);
  for (const int n : {1, 2}) {
    if (path == std::wstring(kNtripserverhandlersFolder) + std::to_wstring(n) + L"/mode") return n;
  }
  return 0;
}

bool IsServerModeSet(std::wstring_view args) {
  return ServerOf(args) != 0;
}

CommandReply HandleServerModeSet(CommandContext& context) {
  CommandReply reply = HandleSet(context);
  const int n = ServerOf(context.args);
  CNtripServer* server = context.ntripServers[static_cast<std::size_t>(n)];
  if (!reply.ok || !server) return reply;
  const std::wstring folder = std::wstring(kNtripserverhandlersFolder) + std::to_wstring(n) + L"/";
  const CParamNode* mode = context.tree.Find(folder + L"mode");
  if (mode && mode->Value() == L"on") {
    context.afterReply = [server, settings = ntrip::ReadSettings(context.tree, folder, L"mountpt/name"),
                          output = context.portOutput(n == 1 ? L"dev/ntrip/b" : L"dev/ntrip/c")](ISimLink&) {
      server->Start(settings, output);
    };
  } else {
    context.afterReply = [server](ISimLink&) { server->Stop(); };
  }
  return reply;
}

constexpr DispatchRow kNtripserverhandlersRows[] = {
    {L"set", L"", &HandleServerModeSet, &IsServerModeSet},
};

}  // namespace

std::span<const DispatchRow> NtripServerRows() {
  return kNtripserverhandlersRows;
}

}  // namespace ferrox::sim
