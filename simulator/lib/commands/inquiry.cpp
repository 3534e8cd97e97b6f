#include "simulator/lib/commands/handlers.h"
#include "simulator/lib/link.h"
#include "simulator/lib/streams/inquiry.h"

namespace ferrox::sim {

// set,bt/inquiry/run,y: stored as any set, then the search's reports go out on the port after the
// reply, when the port's message output holds the BD message.
CommandReply HandleInquiryRun(CommandContext& context) {
  std::wstring first, value;
  bool hasValue = false;
  SplitArguments(context.args, first, value, hasValue);
  CommandReply reply = SetParameter(context, first, value, hasValue);
  if (!reply.ok || value != L"y" || !context.inquiry) return reply;
  const CParamNode* output = context.tree.Find(L"/par/out/" + context.port);
  if (!output || output->Value().find(L"wyn/BD") == std::wstring::npos) return reply;
  std::string frames = context.inquiry->Frames();
  if (!frames.empty()) context.afterReply = [frames = std::move(frames)](ISimLink& link) { link.Send(frames); };
  return reply;
}

bool IsInquiryRun(std::wstring_view args) {
  const std::wstring_view first = args.substr(0, args.find(L','));
  return first == L"bt/inquiry/run" || first == L"/par/bt/inquiry/run";
}

}  // namespace ferrox::sim
