// The simulated receiver's NTRIP client commands: "set,ntrip/mode,..." starts or stops its client
// (mode "on") or its first server (mode "server") once the reply is out, and "print,ntrip/caster/table" fetches the caster's source table while
// the client is off (the receiver's one connection to the caster is its client's).
#include <span>

#include "pellard/ustring.h"
#include "simulator/lib/commandtable.h"
#include "simulator/lib/ntrip/ntripclient.h"
#include "simulator/lib/ntrip/ntripserver.h"
#include "simulator/lib/ntrip/ntripsettings.h"

namespace ferrox::sim {

namespace {

constexpr wchar_t kNtriphandlersMode[] = L"/par/ntrip/mode";
constexpr wchar_t kTable[] = L"/par/ntrip/caster/table";
constexpr int kFetchGuardMs = 10000;
constexpr wchar_t kClientOn[] = L"{4,,ntrip client is on}";

std::wstring PathOf(std::wstring_view args, std::wstring_view word) {
  std::wstring first, rest;
  bool hasRest = false;
  SplitArguments(args, first, rest, hasRest);
  return ResolvePath(first, RootOf(word), L"").path;
}

bool IsModeSet(std::wstring_view args) {
  return PathOf(args, L"set") == kNtriphandlersMode;
}
bool IsTablePrint(std::wstring_view args) {
  return PathOf(args, L"print") == kTable;
}

ntrip::CLIENT_SETTINGS Settings(const CParamTree& tree) {
  return ntrip::ReadSettings(tree, L"/par/ntrip/caster/", L"mountpt");
}

bool ModeIs(const CParamTree& tree, std::wstring_view value) {
  const CParamNode* mode = tree.Find(kNtriphandlersMode);
  return mode && mode->Value() == value;
}

bool ClientOn(const CParamTree& tree) {
  return ModeIs(tree, L"on");
}

ntrip::CLIENT_SETTINGS LegacyServerSettings(const CParamTree& tree) {
  return ntrip::ReadSettings(tree, L"/par/ntrip/server/", L"mountpt/name");
}

// The NTRIP data port ("dev/ser/b"), as "ntrip/data/port" holds it.
std::wstring DataPort(const CParamTree& tree) {
  const CParamNode* node = tree.Find(L"/par/ntrip/data/port");
  std::wstring port = node && node->IsLeaf() ? node->Value() : std::wstring();
  while (!port.empty() && port.front() == L'/') port.erase(0, 1);
  return port;
}

CommandReply HandleModeSet(CommandContext& context) {
  CommandReply reply = HandleSet(context);
  if (!reply.ok || !context.ntrip) return reply;
  CNtripClient* client = context.ntrip;
  // The first server runs in the receiver-wide mode "server", on the NTRIP data port's output.
  CNtripServer* server = context.ntripServers[0];
  if (ClientOn(context.tree)) {
    context.afterReply = [client, server, settings = Settings(context.tree)](ISimLink&) {
      if (server) server->Stop();
      client->Start(settings);
    };
  } else if (ModeIs(context.tree, L"server") && server) {
    context.afterReply = [client, server, settings = LegacyServerSettings(context.tree),
                          output = context.portOutput(DataPort(context.tree))](ISimLink&) {
      client->Stop();
      server->Start(settings, output);
    };
  } else {
    context.afterReply = [client, server](ISimLink&) {
      client->Stop();
      if (server) server->Stop();
    };
  }
  return reply;
}

CommandReply HandleTablePrint(CommandContext& context) {
  if (ClientOn(context.tree)) return {false, kClientOn};
  std::string table, error;
  if (!ntrip::FetchSourceTable(Settings(context.tree), kFetchGuardMs, table, error)) {
    return {false, pellard::ustring::fromUtf8(error)};
  }
  return {true, pellard::ustring::fromUtf8(table)};
}

constexpr DispatchRow kNtriphandlersRows[] = {
    {L"set", L"", &HandleModeSet, &IsModeSet},
    {L"print", L"", &HandleTablePrint, &IsTablePrint},
};

}  // namespace

std::span<const DispatchRow> NtripRows() {
  return kNtriphandlersRows;
}

}  // namespace ferrox::sim
