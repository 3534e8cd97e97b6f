#include "simulator/lib/com/comslot.h"
#include "simulator/lib/commandtable.h"

namespace ferrox::sim {

namespace {

// The part of the first argument after the slot, when the argument names a slot.
std::wstring RestOf(std::wstring_view args) {
  std::wstring first, rest;
  bool hasRest = false;
  SplitArguments(args, first, rest, hasRest);
  const auto slot = com::ParseSlotPath(first);
  return slot ? slot->rest : std::wstring(L"\x01");
}

bool IsClear(std::wstring_view args) { return RestOf(args) == L"clr"; }
bool IsMode(std::wstring_view args) { return RestOf(args) == L"mode"; }
bool IsState(std::wstring_view args) { return RestOf(args) == L"cur/state"; }
bool IsReport(std::wstring_view args) { return RestOf(args) == L"cur/report"; }
bool IsProfile(std::wstring_view args) { return RestOf(args) == L"profile"; }
bool IsSlotValue(std::wstring_view args) {
  const std::wstring rest = RestOf(args);
  return rest == L"profile" || rest == L"cur/script" || rest == L"var";
}
bool IsVariable(std::wstring_view args) { return RestOf(args).starts_with(L"var/"); }
bool IsFileList(std::wstring_view args) {
  const std::wstring rest = RestOf(args);
  return rest == L"profiles" || rest == L"scripts";
}

constexpr DispatchRow kComrowsRows[] = {
    {L"set", L"", &com::HandleClear, &IsClear},
    {L"set", L"", &com::HandleMode, &IsMode},
    {L"set", L"", &com::HandleVariable, &IsVariable},
    {L"print", L"", &com::HandleState, &IsState},
    {L"print", L"", &com::HandleFileList, &IsFileList},
    {L"print", L"", &com::HandleReport, &IsReport},
    {L"set", L"", &com::HandleProfile, &IsProfile},
    {L"print", L"", &com::HandleSlotPrint, &IsSlotValue},
};

}  // namespace

std::span<const DispatchRow> ComSlotRows() {
  return kComrowsRows;
}

}  // namespace ferrox::sim
