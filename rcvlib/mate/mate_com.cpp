// The mate's members for a receiver's communication slots: the slot's identity, the removal of its
// driver, its numbered variables, the files of its profiles and scripts, and its live state.
#include <vector>

#include "pellard/exception.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/mate/splitat.h"
#include "rcvlib/zqv/text.h"

namespace corvel {

namespace {

constexpr const wchar_t* kMateComCategory = L"ZqvReceiverMate";

// A variable number: decimal digits only, 0 to 255.
bool ParseVariableNumber(const pellard::ustring& text, std::uint8_t& out) {
  if (text.empty() || text.size() > 3) return false;
  unsigned value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return false;
    value = value * 10 + static_cast<unsigned>(c - L'0');
  }
  if (value > 255) return false;
  out = static_cast<std::uint8_t>(value);
  return true;
}

// "{name=...,value=...}" of one variable; false when the entry lacks either.
bool ParseVariable(pellard::ustring text, CZqvReceiverMate::COM_VARIABLE& out) {
  std::vector<pellard::ustring> items;
  if (zqv::StripBraces(text) != std::pair{true, true} || !zqv::SplitList(text, items, L',')) return false;
  bool hasName = false;
  bool hasValue = false;
  for (const pellard::ustring& item : items) {
    pellard::ustring key, value;
    if (!mate::SplitNameValue(item, key, value)) continue;
    if (key == L"name") {
      out.name = zqv::UnquoteValue(value);
      hasName = true;
    } else if (key == L"value") {
      out.value = zqv::UnquoteValue(value);
      hasValue = true;
    }
  }
  return hasName && hasValue;
}

}  // namespace

wchar_t CZqvReceiverMate::ComLetter(int slot) {
  if (slot < 0 || slot > 3) throw pellard::CWinException(PELLARD_HERE, kMateComCategory, 87, L"no such slot");
  return static_cast<wchar_t>(L'a' + slot);
}

pellard::ustring CZqvReceiverMate::GetComId(int slot) {
  return Get<pellard::ustring>(mate::P::ComId, mate::ParamArg::Letter(ComLetter(slot)));
}

void CZqvReceiverMate::SetComId(int slot, std::wstring_view id) {
  Set(mate::P::ComId, mate::ParamArg::Letter(ComLetter(slot)), pellard::ustring(id));
}

void CZqvReceiverMate::ClearComSlot(int slot) {
  Set(mate::P::ComClr, mate::ParamArg::Letter(ComLetter(slot)), true);
}

void CZqvReceiverMate::SetComVariableValue(int slot, int number, std::wstring_view text) {
  Set(mate::P::ComVarValue, mate::ParamArg::LetterNumber(ComLetter(slot), number), pellard::ustring(text));
}

void CZqvReceiverMate::SetComVariableName(int slot, int number, std::wstring_view text) {
  Set(mate::P::ComVarName, mate::ParamArg::LetterNumber(ComLetter(slot), number), pellard::ustring(text));
}

std::int64_t CZqvReceiverMate::GetComScriptInfo(int slot, std::wstring_view name) {
  pellard::SYSTEMTIME time;
  return GetFileInfo(pellard::ustring::format(L"/com/%c/script/%ls", ComLetter(slot), pellard::ustring(name)),
                     time, false, false);
}

std::int64_t CZqvReceiverMate::GetComProfileInfo(int slot, std::wstring_view name) {
  pellard::SYSTEMTIME time;
  return GetFileInfo(pellard::ustring::format(L"/com/%c/profile/%ls", ComLetter(slot), pellard::ustring(name)),
                     time, false, false);
}

zqv::ComState::EComState CZqvReceiverMate::GetComState(int slot) {
  zqv::CComStateWrapper state;
  state.FromString(GetValueText(mate::P::ComCurState, mate::ParamArg::Letter(ComLetter(slot))));
  return state.Get();
}

pellard::ustring CZqvReceiverMate::GetComCurrentReport(int slot) {
  return Get<pellard::ustring>(mate::P::ComCurReport, mate::ParamArg::Letter(ComLetter(slot)));
}

pellard::ustring CZqvReceiverMate::GetComProfile(int slot) {
  return Get<pellard::ustring>(mate::P::ComProfile, mate::ParamArg::Letter(ComLetter(slot)));
}

pellard::ustring CZqvReceiverMate::GetComCurrentScript(int slot) {
  return Get<pellard::ustring>(mate::P::ComCurScript, mate::ParamArg::Letter(ComLetter(slot)));
}

void CZqvReceiverMate::GetComNames(const mate::PARAM& row, int slot, std::vector<pellard::ustring>& out) {
  out.clear();
  pellard::ustring command;
  pellard::ustring list = ReadReply(row, mate::ParamArg::Letter(ComLetter(slot)), command);
  std::vector<pellard::ustring> items;
  if (!zqv::StripBraces(list).first || !zqv::SplitList(list, items, L',')) return;
  for (const pellard::ustring& item : items) out.push_back(zqv::UnquoteValue(item));
}

void CZqvReceiverMate::GetComProfiles(int slot, std::vector<pellard::ustring>& out) {
  GetComNames(mate::P::ComProfiles, slot, out);
}

void CZqvReceiverMate::GetComScripts(int slot, std::vector<pellard::ustring>& out) {
  GetComNames(mate::P::ComScripts, slot, out);
}

void CZqvReceiverMate::GetComVariables(int slot, ComVariables& out) {
  out.clear();
  pellard::ustring command;
  pellard::ustring list = ReadReply(mate::P::ComVarList, mate::ParamArg::Letter(ComLetter(slot)), command);
  std::vector<pellard::ustring> entries;
  if (!zqv::StripBraces(list).first || !zqv::SplitList(list, entries, L',')) return;
  ComVariables read;
  for (const pellard::ustring& entry : entries) {
    pellard::ustring number, value;
    std::uint8_t n = 0;
    // A list of another form is no list of variables at all: nothing of it is taken.
    if (!mate::SplitNameValue(entry, number, value) || !ParseVariableNumber(number, n)) return;
    COM_VARIABLE variable;
    if (ParseVariable(value, variable)) read[n] = std::move(variable);
  }
  out = std::move(read);
}

void CZqvReceiverMate::SetComMode(int slot, bool on) {
  Set(mate::P::ComMode, mate::ParamArg::Letter(ComLetter(slot)), on);
}

void CZqvReceiverMate::SetComProfile(int slot, std::wstring_view name) {
  Set(mate::P::ComProfile, mate::ParamArg::Letter(ComLetter(slot)), pellard::ustring(name));
}

}  // namespace corvel
