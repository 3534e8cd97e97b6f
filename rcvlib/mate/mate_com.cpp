// The mate's members for a receiver's communication slots: the slot's identity, the removal of its
// driver, its numbered variables and the files of its profiles and scripts.
#include "pellard/exception.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/text.h"

namespace corvel {

namespace {

constexpr const wchar_t* kCategory = L"ZqvReceiverMate";

}  // namespace

wchar_t CZqvReceiverMate::ComLetter(int slot) {
  if (slot < 0 || slot > 3) throw pellard::CWinException(PELLARD_HERE, kCategory, 87, L"no such slot");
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

}  // namespace corvel
