// The SL radios' commands on their channel list and their factory settings:
//   "AddChannel"        one frequency ("Frequency", MHz, offered from the radio's ranges
//                       "SL!D?"/"SL!U?" and "SL!W?"/"SL!Y?" in steps of its spacing) goes into the
//                       list with "SL!F=438.03125" (five decimals, as the radio keeps it) and the
//                       closing save; a frequency already listed sends nothing;
//   "DeleteAllChannels" "SL!C0" and the closing save;
//   "FactoryReset"      "SL*R>", answered "Factory defaults restored!"; the radio restarts.
// Each returns the radio's answer as "ReturnValue" (FactoryReset: nothing).
//
// Errors: pellard::CCommException for the closing save and the reset; pellard::CWinException 87
// for a missing or zero "Frequency" and for one finer than the radio's 10 Hz steps (nothing sent).
//
// Thread safety: run under the modem's operation lock (CModem::EscapeFunction).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sendrel/modem/modemescapefunction.h"
#include "sendrel/modem/modemparameter.h"
#include "sendrel/satel/slprotocol.h"

namespace corvel::SATELLINE_3AS {

// A command's result: the one read-only text "ReturnValue".
std::shared_ptr<IPropertySet> ReturnValue(const pellard::ustring& text);

// The frequencies of both ranges (Hz) in steps of the spacing, ascending and each once, as
// options in MHz with five decimals. On firmware above 3.58 a spacing of 12.5 or 25 kHz steps by
// 6.25 kHz and one of 20 kHz by 10 kHz. A spacing of 0, or a range whose lower limit is above its
// upper, gives nothing.
std::vector<CModemParameter::ValueEntry> BuildFrequencyOptions(std::uint32_t low1, std::uint32_t high1,
                                                               std::uint32_t low2, std::uint32_t high2,
                                                               std::uint32_t spacing, const SoftVersion& version);

class CAddChannel : public CModemEscapeFunction {
 public:
  CAddChannel() : CModemEscapeFunction(L"AddChannel", 0) {}
  std::shared_ptr<IPropertySet> GetModemArguments(CModem& modem) override;
  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;
};

class CDeleteAllChannels : public CModemEscapeFunction {
 public:
  CDeleteAllChannels() : CModemEscapeFunction(L"DeleteAllChannels", 0) {}
  std::shared_ptr<IPropertySet> GetModemArguments(CModem& modem) override;
  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;
};

class CFactoryReset : public CModemEscapeFunction {
 public:
  static constexpr const wchar_t* kRestored = L"Factory defaults restored!";
  CFactoryReset() : CModemEscapeFunction(L"FactoryReset", 0) {}
  std::shared_ptr<IPropertySet> GetModemArguments(CModem& modem) override;
  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;
};

}  // namespace corvel::SATELLINE_3AS
