// The Sodrin2's commands: "FactoryReset", "SetBand", "AddChannel", "DelChannel", "SetChannelFCS"
// and "GetChannelFCS", each one strict dialect exchange under the modem's operation lock. A
// command without its arguments is 87 with nothing sent. "SetBand" restarts the modem: after the
// set line it tries up to five escapes (guard, "++++", guard, "OK" within 1000 ms) and reports a
// reboot either way. "AddChannel" offers the frequency grid of the modem's current band; the
// index it sends counts from the band's start in steps.
//
// Thread safety: as CModemEscapeFunction.
#pragma once

#include <memory>
#include <vector>

#include "sendrel/modem/modemescapefunction.h"
#include "sendrel/modem/modemparameter.h"

namespace corvel::Sodrin2 {

// The frequency grid of a band (another band number: band 0's), built by repeated double
// addition from the start while below the end, so the end frequency is the last entry.
std::vector<CModemParameter::ValueEntry> FrequencyGrid(int band);

// Registers the six commands on the modem.
void AddCommands(CModem& modem);

class CFactoryReset : public CModemEscapeFunction {
 public:
  CFactoryReset() : CModemEscapeFunction(L"FactoryReset", 0) {}
  std::shared_ptr<IPropertySet> GetModemArguments(CModem& modem) override;
  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;
};

class CSetBand : public CModemEscapeFunction {
 public:
  static constexpr int kTries = 5;
  static constexpr std::uint32_t kAnswerMs = 1000;
  CSetBand() : CModemEscapeFunction(L"SetBand", 0) {}
  std::shared_ptr<IPropertySet> GetModemArguments(CModem& modem) override;
  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;
};

class CAddChannel : public CModemEscapeFunction {
 public:
  CAddChannel() : CModemEscapeFunction(L"AddChannel", 0) {}
  std::shared_ptr<IPropertySet> GetModemArguments(CModem& modem) override;
  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;
};

class CDelChannel : public CModemEscapeFunction {
 public:
  CDelChannel() : CModemEscapeFunction(L"DelChannel", 0) {}
  std::shared_ptr<IPropertySet> GetModemArguments(CModem& modem) override;
  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;
};

class CSetChannelFCS : public CModemEscapeFunction {
 public:
  CSetChannelFCS() : CModemEscapeFunction(L"SetChannelFCS", 0) {}
  std::shared_ptr<IPropertySet> GetModemArguments(CModem& modem) override;
  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;
};

class CGetChannelFCS : public CModemEscapeFunction {
 public:
  CGetChannelFCS() : CModemEscapeFunction(L"GetChannelFCS", 0) {}
  std::shared_ptr<IPropertySet> GetModemArguments(CModem& modem) override;
  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;
};

}  // namespace corvel::Sodrin2
