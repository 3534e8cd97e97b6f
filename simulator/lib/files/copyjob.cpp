/*
 * Runs one copy job at a time with no timer or thread of its own: the job lives in leaves below
 * /sim/ms/copy and moves on when a command looks at it. HandleCopy checks both names and fills
 * those leaves. CopyjobAdvance, called before a handler reads the status, works out from the start
 * time how far the job has come and writes the file once the last block is due. A status other
 * than kRunning makes it leave the figures alone.
 */
#include "simulator/lib/files/copyjob.h"

#include <string>

#include "pellard/clock.h"
#include "simulator/lib/errors.h"
#include "simulator/lib/files/filecommands.h"
#include "simulator/lib/files/filestore.h"

namespace ferrox::sim {
namespace {

constexpr std::uint64_t kBlock = 512;
constexpr std::uint64_t kBlockMs = 100;
constexpr long long kRunning = 40;

std::wstring JobPath(const wchar_t* name) {
  return std::wstring(L"/sim/ms/copy/") + name;
}

std::wstring JobText(const CParamTree& tree, const wchar_t* name) {
  const CParamNode* node = tree.Find(JobPath(name));
  return node && node->IsLeaf() ? node->Value() : std::wstring();
}

std::wstring BaseName(const std::wstring& path) {
  const std::size_t slash = path.rfind(L'/');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The status injected for a file name, 0 for none.
long long InjectedError(const CParamTree& tree, const std::wstring& name) {
  const std::wstring list = JobText(tree, L"errors");
  // An empty list gives one empty item, which has no "=" and is passed over. The last "=" splits
  // an item, so a name may itself hold one; the first entry for the name decides, and one whose
  // status reads as 0 counts as no fault.
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = list.find(L';', start);
    if (end == std::wstring::npos) end = list.size();
    const std::wstring item = list.substr(start, end - start);
    const std::size_t eq = item.rfind(L'=');
    if (eq != std::wstring::npos && item.substr(0, eq) == name) return std::wcstoll(item.c_str() + eq + 1, nullptr, 10);
    start = end + 1;
  }
  return 0;
}

// Moves the running job on to the current clock: its blocks, and the file on the stick at its end.
void CopyjobAdvance(CommandContext& context) {
  CParamTree& tree = context.tree;
  if (TreeNumber(tree, JobPath(L"status")) != kRunning) return;
  const auto insize = static_cast<std::uint64_t>(TreeNumber(tree, JobPath(L"insize")));
  const auto started = static_cast<std::uint64_t>(TreeNumber(tree, JobPath(L"started")));
  const std::uint64_t now = pellard::NowMs();
  // The times are unsigned: a clock that stands before the start must count as no blocks, or the
  // difference would wrap to a huge number and finish the job.
  std::uint64_t blocks = now > started ? (now - started) / kBlockMs : 0;
  const std::wstring source = JobText(tree, L"source");
  // Looked up before the blocks are counted, so a fault ends the job at the next look, however
  // little time has passed, and outsize keeps its last figure.
  if (const long long error = InjectedError(tree, BaseName(source)); error != 0) {
    TreeStore(tree, JobPath(L"status"), std::to_wstring(error));
    return;
  }
  if (blocks < insize) {
    TreeStore(tree, JobPath(L"outsize"), std::to_wstring(blocks));
    return;
  }
  blocks = insize;
  TreeStore(tree, JobPath(L"outsize"), std::to_wstring(blocks));
  // The source is read only now, so the stick gets the contents the file has at the end of the
  // job, while insize keeps the size it had at the start.
  const auto bytes = context.files ? context.files->Read(source) : std::nullopt;
  if (bytes) context.files->Write(JobText(tree, L"target"), *bytes);
  TreeStore(tree, JobPath(L"status"), L"0");
}

}  // namespace

bool IsCopyStatus(std::wstring_view args) {
  return args == L"stat/ms/copy:on" || args == L"/par/stat/ms/copy:on";
}

CommandReply HandleCopy(CommandContext& context) {
  if (context.args == L"cancel,on") {
    // A job whose time has already run out still ends with its file; only one with blocks left is
    // cancelled.
    CopyjobAdvance(context);
    if (TreeNumber(context.tree, JobPath(L"status")) == kRunning) TreeStore(context.tree, JobPath(L"status"), L"0");
    return {};
  }
  const auto source = ParseQuotedName(context.args);
  if (!source || !source->rest.starts_with(L",")) return {false, errors::kWrongFirstParameter};
  const auto target = ParseQuotedName(std::wstring_view(source->rest).substr(1));
  if (!target || !target->rest.empty() || !target->name.starts_with(L"/ms/")) return {false, errors::kWrongSecondParameter};
  const auto size = context.files ? context.files->Size(source->name) : std::nullopt;
  if (!size) return {false, errors::kWrongFirstParameter};
  // Has to come before the leaves are overwritten: an earlier job that is due writes its file from
  // the old source and target, and no longer blocks this one.
  CopyjobAdvance(context);
  if (TreeNumber(context.tree, JobPath(L"status")) == kRunning) return {false, L"{3,,copy in progress}"};
  TreeStore(context.tree, JobPath(L"source"), source->name);
  TreeStore(context.tree, JobPath(L"target"), target->name);
  // Rounded up to whole blocks: 1300 bytes give (1300 + 511) / 512 = 3, so the job is done 300 ms
  // after its start; an empty file gives 0 and is done at the first look.
  TreeStore(context.tree, JobPath(L"insize"), std::to_wstring((*size + kBlock - 1) / kBlock));
  TreeStore(context.tree, JobPath(L"outsize"), L"0");
  TreeStore(context.tree, JobPath(L"started"), std::to_wstring(pellard::NowMs()));
  // Without a mounted stick the job ends at once with "No valid mass storage found".
  const CParamNode* mount = context.tree.Find(L"/par/dev/blk/ms/fs/mount");
  const bool mounted = mount && mount->IsLeaf() && mount->Value() == L"on";
  TreeStore(context.tree, JobPath(L"status"), std::to_wstring(mounted ? kRunning : 34));
  return {};
}

CommandReply HandleCopyStatus(CommandContext& context) {
  CopyjobAdvance(context);
  const CParamTree& tree = context.tree;
  return {true, L"{insize=" + std::to_wstring(TreeNumber(tree, JobPath(L"insize"))) +
                    L",outsize=" + std::to_wstring(TreeNumber(tree, JobPath(L"outsize"))) +
                    L",status=" + std::to_wstring(TreeNumber(tree, JobPath(L"status"))) + L"}"};
}

}  // namespace ferrox::sim
