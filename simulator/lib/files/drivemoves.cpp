/*
 * Keeps each drive's move as data in the tree: StartDriveMove writes its name and due time below
 * /sim/blk/<x> and shows the state in between, and CompleteMounts later ends what is due. The
 * table kMoves ties a move to its stored name, its two states and the function that does its
 * lasting work. Nothing runs in the background, so a handler that depends on a drive's state needs
 * CompleteMounts first; ParseDriveSet calls it for the set commands. A drive has one move at a
 * time, as a new one overwrites the same leaves.
 */
#include "simulator/lib/files/drivemoves.h"

#include "pellard/clock.h"
#include "simulator/lib/errors.h"
#include "simulator/lib/files/filecommands.h"
#include "simulator/lib/files/filestore.h"

namespace ferrox::sim {
namespace {

constexpr std::wstring_view kDrives = L"/par/dev/blk";
// Seconds from 1970-01-01 to 1988-01-01, where the receiver's times count from.
constexpr long long kReceiverEpochS = 567993600;

std::wstring DrivePath(wchar_t letter, std::wstring_view name) {
  return std::wstring(kDrives) + L'/' + letter + L'/' + std::wstring(name);
}

std::wstring DrivemovesSimPath(wchar_t letter, const wchar_t* name) {
  return std::wstring(L"/sim/blk/") + letter + L"/" + name;
}

// Changes a leaf that is there and does nothing otherwise, so a drive set up without such a leaf
// does not gain one.
void DrivemovesStore(CParamTree& tree, const std::wstring& path, const std::wstring& value) {
  if (CParamNode* node = tree.Find(path); node && node->IsLeaf()) node->SetValueRaw(value);
}

void EndMount(CommandContext& context, wchar_t letter) {
  DrivemovesStore(context.tree, DrivePath(letter, L"mount"), L"used");
  if (context.files) context.files->AddCapacity(static_cast<std::uint64_t>(TreeNumber(context.tree, DrivemovesSimPath(letter, L"free"))));
}

void EndCheck(CommandContext& context, wchar_t letter) {
  // The time is that of the command that ends the check, which may come well after the due time.
  // One day into 1988, 568080000 s since 1970, gives 86400.
  const long long seconds = static_cast<long long>(pellard::GetClock()->UtcNowMs() / 1000) - kReceiverEpochS;
  TreeStore(context.tree, DrivePath(letter, L"check/last"), std::to_wstring(seconds));
  TreeStore(context.tree, DrivePath(letter, L"check/result"), L"ok");
  DrivemovesStore(context.tree, DrivePath(letter, L"check/start"), L"off");
}

// The drive's files go (those of the current drive are the ones under /log/ as well); it is
// empty, its whole size free.
void EndFormat(CommandContext& context, wchar_t letter) {
  if (context.files) {
    const CParamNode* act = context.tree.Find(L"/par/dev/blk/cur/act");
    // Without a cur/act leaf drive a counts as the current one, so formatting it clears /log/ too.
    const bool current = (act && act->Value() == std::wstring(1, letter)) || (!act && letter == L'a');
    const std::wstring own = std::wstring(L"/blk/") + letter + L"/";
    for (const std::wstring& name : context.files->Names()) {
      if (name.starts_with(own) || (current && name.starts_with(L"/log/"))) context.files->Remove(name);
    }
  }
  DrivemovesStore(context.tree, DrivePath(letter, L"files"), L"0");
  if (const CParamNode* size = context.tree.Find(DrivePath(letter, L"size")); size && size->IsLeaf()) {
    DrivemovesStore(context.tree, DrivePath(letter, L"free"), size->Value());
  }
}

// One row per move: name is the text kept in the move leaf, during and after are the status/mode
// texts, and end may be null when the new state is all the move leaves behind.
struct MOVE {
  EDriveMove move;
  const wchar_t* name;
  const wchar_t* during;
  const wchar_t* after;
  void (*end)(CommandContext&, wchar_t);
};
constexpr MOVE kMoves[] = {
    {EDriveMove::mount, L"mount", L"mounting", L"used", &EndMount},
    {EDriveMove::unmount, L"unmount", L"unmounting", L"off", nullptr},
    {EDriveMove::check, L"check", L"checking", L"used", &EndCheck},
    {EDriveMove::format, L"format", L"formatting", L"used", &EndFormat},
};

}  // namespace

// The length is compared first, which makes the fixed positions safe to index and rules out longer
// names such as "cur". For "/par/dev/blk/a/check/start" head is 12 + 2 = 14, the letter stands at
// 13 and the rest begins at 14.
wchar_t DriveLetterOf(const CParamTree& tree, const std::wstring& path, std::wstring_view rest) {
  const std::size_t head = kDrives.size() + 2;  // "/par/dev/blk/<x>"
  if (!path.starts_with(kDrives) || path.size() != head + rest.size() || path[kDrives.size()] != L'/') return 0;
  if (std::wstring_view(path).substr(head) != rest) return 0;
  const wchar_t letter = path[head - 1];
  const CParamNode* drive = tree.Find(path.substr(0, head));
  return drive && !drive->IsLeaf() ? letter : 0;
}

// Looks at the text alone, not at the tree: a command for a drive that does not exist still
// reaches its handler, where ParseDriveSet refuses it.
bool NamesDriveLeaf(std::wstring_view args, std::wstring_view rest) {
  const std::wstring path = FirstParameterPath(args);
  const std::size_t head = kDrives.size() + 2;
  return path.starts_with(kDrives) && path.size() == head + rest.size() && path[kDrives.size()] == L'/' &&
         std::wstring_view(path).substr(head) == rest;
}

// Fields of set may be filled even when the reply is an error, so a caller uses them only after
// checking ok.
CommandReply ParseDriveSet(CommandContext& context, std::wstring_view rest, DRIVE_SET& set) {
  std::wstring first;
  bool hasValue = false;
  SplitArguments(context.args, first, set.value, hasValue);
  const std::wstring path = FirstParameterPath(context.args);
  set.node = context.tree.Find(path);
  set.letter = DriveLetterOf(context.tree, path, rest);
  if (!set.node || !set.node->IsLeaf() || !set.letter) return {false, errors::kWrongFirstParameter};
  if (!hasValue) return {false, errors::kValueMissed};
  // Done before the handler reads the state: a drive whose mount is due then shows "used" rather
  // than "mounting", and a check of it is accepted.
  CompleteMounts(context);
  return {};
}

std::wstring DriveState(const CParamTree& tree, wchar_t letter) {
  const CParamNode* node = tree.Find(DrivePath(letter, L"status/mode"));
  return node && node->IsLeaf() ? node->Value() : std::wstring();
}

void SetDriveState(CParamTree& tree, wchar_t letter, std::wstring_view state) {
  TreeStore(tree, DrivePath(letter, L"status/mode"), std::wstring(state));
}

// Even with a delay of 0 the drive shows the state in between until the next CompleteMounts.
void StartDriveMove(CParamTree& tree, wchar_t letter, EDriveMove move) {
  for (const MOVE& m : kMoves) {
    if (m.move != move) continue;
    const long long delay = TreeNumber(tree, DrivemovesSimPath(letter, L"delay"));
    TreeStore(tree, DrivemovesSimPath(letter, L"due"), std::to_wstring(pellard::NowMs() + static_cast<std::uint64_t>(delay)));
    TreeStore(tree, DrivemovesSimPath(letter, L"move"), m.name);
    SetDriveState(tree, letter, m.during);
  }
}

// An empty name stands for no move, and the due time left behind is then ignored. The state stays
// as it was, so the caller sets the one the drive falls back to.
void CancelDriveMove(CParamTree& tree, wchar_t letter) {
  TreeStore(tree, DrivemovesSimPath(letter, L"move"), L"");
}

void CompleteMounts(CommandContext& context) {
  CParamNode* drives = context.tree.Find(kDrives);
  if (!drives) return;
  const std::uint64_t now = pellard::NowMs();
  for (CParamNode& drive : drives->Children()) {
    // Drives have one-letter names; this passes over other nodes here, such as cur.
    if (drive.Name().size() != 1) continue;
    const wchar_t letter = drive.Name()[0];
    const CParamNode* move = context.tree.Find(DrivemovesSimPath(letter, L"move"));
    if (!move || move->Value().empty()) continue;
    // A move due exactly now ends: with due 5000 it waits at 4999 and ends at 5000.
    if (static_cast<std::uint64_t>(TreeNumber(context.tree, DrivemovesSimPath(letter, L"due"))) > now) continue;
    for (const MOVE& m : kMoves) {
      if (move->Value() != m.name) continue;
      // Cleared as the move ends, so that the next call does not end it again; a mount would
      // otherwise add its capacity each time.
      CancelDriveMove(context.tree, letter);
      SetDriveState(context.tree, letter, m.after);
      if (m.end) m.end(context, letter);
      break;
    }
  }
}

}  // namespace ferrox::sim
