#include <cmath>
#include <string>

#include "pellard/ustring.h"
#include "rcvlib/zqv/updateintervals.h"
#include "simulator/lib/commands/handlers.h"
#include "simulator/lib/errors.h"

namespace ferrox::sim {

namespace {

constexpr std::wstring_view kRawInterval = L"/par/raw/msint";
constexpr std::wstring_view kPosInterval = L"/par/pos/msint";

}  // namespace

bool IsUpdateIntervalSet(std::wstring_view args) {
  std::wstring first, value;
  bool hasValue = false;
  SplitArguments(args, first, value, hasValue);
  const std::wstring path = ResolvePath(first, L"/par/", {}).path;
  return path == kRawInterval || path == kPosInterval;
}

CommandReply HandleUpdateIntervalSet(CommandContext& context) {
  std::wstring first, value;
  bool hasValue = false;
  SplitArguments(context.args, first, value, hasValue);
  const std::wstring path = ResolvePath(first, RootOf(context.word), context.port).path;
  const CParamNode* model = context.tree.Find(L"/par/rcv/model");
  const corvel::zqv::MODEL_UPDATE_INTERVALS& shortest =
      corvel::zqv::UpdateIntervalsOf(model && model->IsLeaf() ? std::wstring_view(model->Value()) : std::wstring_view());
  const int step = path == kRawInterval ? shortest.rawMs : shortest.posMs;
  if (!hasValue) return SetParameter(context, first, value, hasValue);
  bool ok = false;
  const double interval = pellard::ustring::strtod(pellard::ustring(value).trim(), &ok);
  // The receiver runs at whole multiples of its fastest rate's interval only.
  if (!ok || interval != std::floor(interval) || interval < step || std::fmod(interval, step) != 0)
    return {false, errors::kValueOutOfRange};
  return SetParameter(context, first, value, hasValue);
}

}  // namespace ferrox::sim
