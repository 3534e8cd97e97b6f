/*
 * Keeps a list of numbered reference points in the parameter tree and carries out add, delete and
 * protect on it. All state lives in the tree: a slot is free when its name equals kFree, and
 * protected when its flag is "y". Seeding has to come first, because the handler refuses every
 * command while slot 0 has no name. Seeding and deleting both go through FreeSlot, so a deleted
 * slot looks like one never used.
 */
#include "simulator/lib/commands/refpoints.h"

#include <cwchar>
#include <string>

#include "simulator/lib/errors.h"
#include "simulator/lib/simreceiver.h"

namespace ferrox::sim {

namespace {

constexpr std::wstring_view kListFolder = L"/par/ref/avg/list";
constexpr std::wstring_view kList = L"/par/ref/avg/list/pnts/";
constexpr std::wstring_view kRefpointsCurrent = L"/par/ref/avg/list/curpnt/";
constexpr const wchar_t* kProtected = L"{2,,protected}";
// The quotes belong to the stored value, and the handler compares the whole text, so this must
// stay exactly what FreeSlot writes.
constexpr const wchar_t* kFree = L"\"UNUSED\"";
// What a point holds beside its flags and date, as the current point names it.
constexpr std::wstring_view kRefpointsFields[] = {L"id", L"name", L"pos/xyz", L"pos/geo", L"arp/xyz", L"arp/geo"};

// Two digits with a leading zero: slot 7 gives "/par/ref/avg/list/pnts/07/". ProtectSlot counts on
// that width.
std::wstring Slot(int slot) {
  wchar_t buf[8];
  std::swprintf(buf, 8, L"%02d/", slot);
  return std::wstring(kList) + buf;
}

// A node that is not a leaf yet is made one of type Any first, so a slot's fields need not exist
// beforehand.
void Put(CParamTree& tree, const std::wstring& path, std::wstring value) {
  CParamNode& node = tree.Make(path);
  if (!node.IsLeaf()) node.MakeLeaf(CParamNode::Type::Any, {});
  node.SetValueRaw(std::move(value));
}

// A missing node reads as empty text, so a slot without a protect flag counts as unprotected.
std::wstring Get(const CParamTree& tree, const std::wstring& path) {
  const CParamNode* node = tree.Find(path);
  return node ? node->Value() : std::wstring();
}

// A free slot's values, handed to put(path, value).
template <class Put>
void FreeSlot(int slot, Put&& put) {
  // The writer is passed in so that the same values can go through the receiver's SetValue or
  // straight into a tree.
  const std::wstring s = Slot(slot);
  put(s + L"name", kFree);
  put(s + L"id", L"0");
  put(s + L"date", L"\"\"");
  put(s + L"auto", L"n");
  put(s + L"protect", L"n");
  for (const std::wstring_view f : {L"pos/xyz", L"pos/geo", L"arp/xyz", L"arp/geo"}) put(s + std::wstring(f), L"{W84,0,0,0}");
}

void Free(CParamTree& tree, int slot) {
  FreeSlot(slot, [&](const std::wstring& path, const wchar_t* value) { Put(tree, path, value); });
}

bool IsProtected(const CParamTree& tree, int slot) {
  return Get(tree, Slot(slot) + L"protect") == L"y";
}

bool ParseSlot(std::wstring_view text, int& slot, bool allowAll) {
  std::wstring s(text);
  wchar_t* end = nullptr;
  const long v = std::wcstol(s.c_str(), &end, 10);
  // Trailing characters such as "5x" are refused. Empty text needs its own test, since wcstol then
  // stops at the terminator just as it does after a full number.
  if (s.empty() || *end != 0) return false;
  slot = static_cast<int>(v);
  return (allowAll && slot == -1) || (slot >= 0 && slot < kReferencePointSlots);
}

// "NN/option/protect" below the list: the slot.
bool ProtectSlot(std::wstring_view path, int& slot) {
  if (path.rfind(kList, 0) != 0) return false;
  const std::wstring_view rest = path.substr(kList.size());
  // Exactly two characters may stand for the slot: "07/option/protect" fits, "7/option/protect"
  // does not.
  if (rest.size() != 2 + std::wstring_view(L"/option/protect").size() || rest.substr(2) != L"/option/protect") return false;
  // "-1" is two characters long as well, so the value for all slots has to be ruled out here.
  return ParseSlot(rest.substr(0, 2), slot, false);
}

}  // namespace

namespace {

// Every slot free and an empty current point, handed to put(path, value).
template <class Put>
void SeedAll(Put&& put) {
  for (int slot = 0; slot < kReferencePointSlots; ++slot) FreeSlot(slot, put);
  put(std::wstring(kRefpointsCurrent) + L"id", L"0");
  put(std::wstring(kRefpointsCurrent) + L"name", L"\"\"");
  for (const std::wstring_view f : {L"pos/xyz", L"pos/geo", L"arp/xyz", L"arp/geo"})
    put(std::wstring(kRefpointsCurrent) + std::wstring(f), L"{W84,0,0,0}");
}

}  // namespace

void SeedReferencePoints(CSimReceiver& receiver) {
  SeedAll([&](const std::wstring& path, const wchar_t* value) { receiver.SetValue(path, value); });
}

void SeedListedReferencePoints(CParamTree& tree) {
  const CParamNode* list = tree.Find(kListFolder);
  // Leaves the tree alone when it has no list folder or when slot 0 already has a name, so a
  // second call does not wipe stored points.
  if (!list || list->IsLeaf() || tree.Find(Slot(0) + L"name")) return;
  SeedAll([&](const std::wstring& path, const wchar_t* value) { Put(tree, path, value); });
}

// Tests the path alone; a bad slot or a missing value is left for the handler to refuse.
bool IsReferencePointCommand(std::wstring_view args) {
  std::wstring first, rest;
  bool hasRest = false;
  SplitArguments(args, first, rest, hasRest);
  const std::wstring path = ResolvePath(first, L"/par/", L"").path;
  int slot = 0;
  return path == std::wstring(kList) + L"add" || path == std::wstring(kList) + L"del" || ProtectSlot(path, slot);
}

CommandReply HandleReferencePointCommand(CommandContext& context) {
  std::wstring first, value;
  bool hasValue = false;
  SplitArguments(context.args, first, value, hasValue);
  if (!hasValue) return {false, errors::kValueMissed};
  CParamTree& tree = context.tree;
  if (!tree.Find(Slot(0) + L"name")) return {false, errors::kWrongFirstParameter};
  const std::wstring path = ResolvePath(first, L"/par/", context.port).path;
  int slot = 0;
  // Has to come before the value is parsed as a slot, because here the slot is in the path and the
  // value is "on" or "off".
  if (ProtectSlot(path, slot)) {
    if (value != L"on" && value != L"off") return {false, errors::kValueOutOfRange};
    // A free slot cannot be protected; otherwise a later add to it would be refused.
    if (Get(tree, Slot(slot) + L"name") == kFree) return {false, errors::kWrongFirstParameter};
    Put(tree, Slot(slot) + L"protect", value == L"on" ? L"y" : L"n");
    return {};
  }
  // Add and delete share this check: both take a slot number or -1.
  if (!ParseSlot(value, slot, true)) return {false, errors::kValueOutOfRange};
  if (path == std::wstring(kList) + L"del") {
    // With -1 protected slots are passed over silently and the command succeeds, whereas naming a
    // protected slot is refused.
    if (slot == -1) {
      for (int s = 0; s < kReferencePointSlots; ++s) {
        if (!IsProtected(tree, s)) Free(tree, s);
      }
      return {};
    }
    if (IsProtected(tree, slot)) return {false, kProtected};
    Free(tree, slot);
    return {};
  }
  // For an add, -1 means the lowest free slot: with 0 and 1 taken it becomes 2, which also ends
  // the loop. A full list leaves it at -1 and is refused.
  if (slot == -1) {
    for (int s = 0; s < kReferencePointSlots && slot == -1; ++s) {
      if (Get(tree, Slot(s) + L"name") == kFree) slot = s;
    }
    if (slot == -1) return {false, errors::kValueOutOfRange};
  }
  // A slot named outright may already hold a point, which is overwritten unless it is protected.
  if (IsProtected(tree, slot)) return {false, kProtected};
  const std::wstring s = Slot(slot);
  // Copies the current point field by field under the same names; a field missing there is stored
  // as empty text.
  for (const std::wstring_view f : kRefpointsFields) Put(tree, s + std::wstring(f), Get(tree, std::wstring(kRefpointsCurrent) + std::wstring(f)));
  // The date is a constant, not the clock's time, so added points all carry the same one.
  Put(tree, s + L"date", L"\"2026/12/21 12:00:00\"");
  Put(tree, s + L"auto", L"n");
  Put(tree, s + L"protect", L"n");
  return {};
}

}  // namespace ferrox::sim
