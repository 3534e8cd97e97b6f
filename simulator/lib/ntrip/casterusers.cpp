// The simulated receiver's built-in NTRIP caster users: "set,/app/ntrip/caster/usr/NN/<field>,..."
// makes the user NN (empty texts, no access, zero times) when it is not there yet, and an empty
// name takes the user out, as the receiver deletes a user. A caster without users prints its user
// folder as the empty list.
#include <span>

#include "pellard/ustring.h"
#include "simulator/lib/commandtable.h"
#include "simulator/lib/errors.h"

namespace ferrox::sim {

namespace {

constexpr std::wstring_view kUsers = L"/app/ntrip/caster/usr/";

struct FIELD {
  const wchar_t* name;
  CParamNode::Type type;
  const wchar_t* value;
};
constexpr FIELD kCasterusersFields[] = {{L"name", CParamNode::Type::Text, L""},
                             {L"passwd", CParamNode::Type::Text, L""},
                             {L"grpnum", CParamNode::Type::Int, L"0"},
                             {L"startat", CParamNode::Type::Text, L"0000Y00M00D00h00m00s"},
                             {L"expireat", CParamNode::Type::Text, L"0000Y00M00D00h00m00s"}};

// The user folder and field of a set's path: "/app/ntrip/caster/usr/NN" and "name"; false for
// any other path.
bool UserPath(std::wstring_view args, std::wstring& folder, std::wstring& field) {
  std::wstring first, rest;
  bool hasRest = false;
  SplitArguments(args, first, rest, hasRest);
  const std::wstring path = ResolvePath(first, RootOf(L"set"), L"").path;
  if (path.compare(0, kUsers.size(), kUsers) != 0) return false;
  const std::wstring tail = path.substr(kUsers.size());
  const std::size_t slash = tail.find(L'/');
  if (slash == 0 || slash == std::wstring::npos || slash > 3) return false;
  for (std::size_t i = 0; i < slash; ++i) {
    if (tail[i] < L'0' || tail[i] > L'9') return false;
  }
  folder = path.substr(0, kUsers.size() + slash);
  field = tail.substr(slash + 1);
  for (const FIELD& f : kCasterusersFields) {
    if (field == f.name) return true;
  }
  return false;
}

bool IsUserSet(std::wstring_view args) {
  std::wstring folder, field;
  return UserPath(args, folder, field);
}

CommandReply HandleUserSet(CommandContext& context) {
  std::wstring folder, field, first, value;
  bool hasValue = false;
  UserPath(context.args, folder, field);
  SplitArguments(context.args, first, value, hasValue);
  if (!hasValue) return {false, errors::kValueMissed};
  pellard::ustring text(value);
  text.trim();
  if (field == L"name" && text == L"\"\"") {
    context.tree.Remove(folder);
    return {};
  }
  if (!context.tree.Find(folder)) {
    for (const FIELD& f : kCasterusersFields) {
      CParamNode& node = context.tree.Make(folder + L"/" + f.name);
      node.MakeLeaf(f.type, f.value);
    }
  }
  return SetParameter(context, first, value, hasValue);
}

bool IsMissingUsersPrint(std::wstring_view args) {
  std::wstring first, rest;
  bool hasRest = false;
  SplitArguments(args, first, rest, hasRest);
  const ResolvedPath target = ResolvePath(first, RootOf(L"print"), L"");
  return target.path + L"/" == kUsers;
}

CommandReply HandleUsersPrint(CommandContext& context) {
  std::wstring first, rest;
  bool hasRest = false;
  SplitArguments(context.args, first, rest, hasRest);
  if (!context.tree.Find(ResolvePath(first, RootOf(L"print"), L"").path)) return {true, L"{}"};
  return HandlePrint(context);
}

constexpr DispatchRow kCasterusersRows[] = {
    {L"set", L"", &HandleUserSet, &IsUserSet},
    {L"print", L"", &HandleUsersPrint, &IsMissingUsersPrint},
};

}  // namespace

std::span<const DispatchRow> CasterRows() {
  return kCasterusersRows;
}

}  // namespace ferrox::sim
