// The simulated receiver's NTRIP client commands: "set,ntrip/mode,..." starts or stops its client
// once the reply is out, and "print,ntrip/caster/table" fetches the caster's source table while
// the client is off (the receiver's one connection to the caster is its client's).
#include <span>

#include "pellard/ustring.h"
#include "simulator/lib/commandtable.h"
#include "simulator/lib/ntrip/ntripclient.h"

namespace ferrox::sim {

namespace {

constexpr wchar_t kMode[] = L"/par/ntrip/mode";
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
  return PathOf(args, L"set") == kMode;
}
bool IsTablePrint(std::wstring_view args) {
  return PathOf(args, L"print") == kTable;
}

std::string Text(const CParamTree& tree, std::wstring_view leaf) {
  const CParamNode* node = tree.Find(std::wstring(L"/par/ntrip/caster/") + std::wstring(leaf));
  return node && node->IsLeaf() ? pellard::ustring(node->Value()).toUtf8() : std::string();
}

std::uint16_t Port(const CParamTree& tree, std::wstring_view leaf) {
  bool ok = false;
  const double value = pellard::ustring::strtod(pellard::ustring::fromUtf8(Text(tree, leaf)), &ok);
  return ok && value >= 0 && value <= 65535 ? static_cast<std::uint16_t>(value) : 0;
}

ntrip::CLIENT_SETTINGS Settings(const CParamTree& tree) {
  ntrip::CLIENT_SETTINGS s;
  s.casterAddress = Text(tree, L"addr");
  s.casterPort = Port(tree, L"port");
  s.proxyAddress = Text(tree, L"proxy/addr");
  s.proxyPort = Port(tree, L"proxy/port");
  s.mountpoint = Text(tree, L"mountpt");
  s.user = Text(tree, L"user");
  s.password = Text(tree, L"passwd");
  s.protocol = Text(tree, L"protocol");
  return s;
}

bool ClientOn(const CParamTree& tree) {
  const CParamNode* mode = tree.Find(kMode);
  return mode && mode->Value() == L"on";
}

CommandReply HandleModeSet(CommandContext& context) {
  std::wstring first, value;
  bool hasValue = false;
  SplitArguments(context.args, first, value, hasValue);
  CommandReply reply = SetParameter(context, first, value, hasValue);
  if (!reply.ok || !context.ntrip) return reply;
  CNtripClient* client = context.ntrip;
  if (ClientOn(context.tree)) {
    context.afterReply = [client, settings = Settings(context.tree)](ISimLink&) { client->Start(settings); };
  } else {
    context.afterReply = [client](ISimLink&) { client->Stop(); };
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

constexpr DispatchRow kRows[] = {
    {L"set", L"", &HandleModeSet, &IsModeSet},
    {L"print", L"", &HandleTablePrint, &IsTablePrint},
};

}  // namespace

std::span<const DispatchRow> NtripRows() {
  return kRows;
}

}  // namespace ferrox::sim
