/*
 * Refuses to switch one of two power switches on while the other is on. SwitchesExclusivePowerOn
 * recognises such a set, and HandleExclusivePower reads the peer's value from the tree before it
 * passes the set on to SetParameter.
 */
#include <string>

#include "simulator/lib/commands/handlers.h"
#include "simulator/lib/errors.h"

namespace ferrox::sim {

namespace {

// The power switch that may not be on together with the one the path names, or empty.
std::wstring_view PeerOf(std::wstring_view path) {
  if (path == L"/par/pwr/uhf") return L"/par/pwr/cell";
  if (path == L"/par/pwr/cell") return L"/par/pwr/uhf";
  return {};
}

}  // namespace

bool SwitchesExclusivePowerOn(std::wstring_view args) {
  std::wstring first, value;
  bool hasValue = false;
  SplitArguments(args, first, value, hasValue);
  return hasValue && value == L"on" && !PeerOf(ResolvePath(first, L"/par/", {}).path).empty();
}

// The value is not looked at before the peer, so this expects a set that SwitchesExclusivePowerOn
// accepted; an "off" would be refused here too while the peer is on.
CommandReply HandleExclusivePower(CommandContext& context) {
  std::wstring first, value;
  bool hasValue = false;
  SplitArguments(context.args, first, value, hasValue);
  const ResolvedPath target = ResolvePath(first, RootOf(context.word), context.port);
  if (const CParamNode* peer = context.tree.Find(std::wstring(PeerOf(target.path)));
      peer && peer->IsLeaf() && peer->Value() == L"on") {
    return {false, errors::kValueOutOfRange};
  }
  return SetParameter(context, first, value, hasValue);
}

}  // namespace ferrox::sim
