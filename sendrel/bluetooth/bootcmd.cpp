/*
 * Restarts the module in the configuration the caller picks. The caller gets a copy of the
 * configuration property, fills it in and hands it back; the command is then sent under the
 * operation lock after the modem has proved to be in command mode. The reboot flag goes from 0 to
 * 1 only at the end, so an exception on the way leaves it at 0.
 */
#include "sendrel/bluetooth/bootcmd.h"

#include "pellard/exception.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/modem/modem.h"
#include "sendrel/modem/modemparameter.h"
#include "sendrel/modem/modemstream.h"

namespace corvel::CC2541 {

namespace {

constexpr const wchar_t* kBootcmdCategory = L"CC2541";

COptionSet BootOptions() {
  // Flag 2 on "UPDATE" is passed on to the property model unchanged.
  const CModemParameter::ValueEntry rows[] = {
      {pellard::Variant(L"RESET"), L"Reset", {}, 0},
      {pellard::Variant(L"UPDATE"), L"Update", {}, 2},
  };
  return CModemParameter::OptionsOf(pellard::VT_BSTR, rows, true);
}

[[noreturn]] void BootcmdFail(const char* function, std::uint32_t code, const wchar_t* what) {
  throw pellard::CWinException(__FILE__, __LINE__, function, kBootcmdCategory, code, what);
}

}  // namespace

// The initial 0 picks the first option: a text property holding the number would show nothing and
// send "BOOT " with no configuration, which the module never answers.
CBootCmd::CBootCmd()
    : CModemEscapeFunction(L"BOOT", 0),
      m_configuration(std::make_shared<CProperty>(L"Configuration", 0, pellard::VT_BSTR, 0, 0,
                                                  pellard::Variant(L"RESET"), BootOptions())) {}

std::shared_ptr<IPropertySet> CBootCmd::GetModemArguments(CModem&) {
  auto set = std::make_shared<CPropertySet>();
  // A copy, so that a choice made in the returned set does not change the default kept in the
  // member.
  set->Add(m_configuration->Clone());
  return set;
}

std::shared_ptr<IPropertySet> CBootCmd::ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                                       int* reboot) {
  if (reboot) *reboot = 0;
  if (!arguments) BootcmdFail(__func__, 87, L"no arguments");
  const auto configuration = arguments->GetItemById(L"Configuration");
  if (!configuration) BootcmdFail(__func__, 87, L"no Configuration");
  pellard::CLocker lock(modem.GetOperationLock());
  CModemStream stream(modem.GetPort(), &modem.GetCancelEvent());
  // State and command mode are checked under the lock, so another operation that takes the same
  // lock cannot change them before the command goes out.
  if (modem.GetState() != IModem::STATE_COMMAND) BootcmdFail(__func__, 21, L"the modem is not open");
  if (!modem.VerifyCommandMode()) BootcmdFail(__func__, 20, L"the module does not answer");
  stream.WriteLine(pellard::ustring::format(L"BOOT %ls", configuration->GetValueString(pellard::LCID_EN_US).c_str()));
  pellard::ustring reply, matched;
  stream.ReadUntil(reply, matched, L"OK\r\n", kAnswerMs, true);
  // Raised only after the answer has arrived, since the caller reopens the modem on this flag.
  if (reboot) *reboot = 1;
  return nullptr;
}

}  // namespace corvel::CC2541
