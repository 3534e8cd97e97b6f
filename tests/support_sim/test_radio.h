// TestRadio: a radio model for the tests and benchmarks, identified by "SIMRADIO" in its answer.
#pragma once

#include <memory>
#include <new>
#include <string>

#include "pellard/variant.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/modem/modem.h"

namespace ferrox::test {

// CheckIdentification returns 0 for this text, since it holds both "SIMRADIO" and "OK\r\n";
// SetIdentification would keep "SIMRADIO R1 v2.0\r\n" of it.
inline constexpr const char* kIdentity = "SIMRADIO R1 v2.0\r\nOK\r\n";

// A radio whose answer to its identify command names "SIMRADIO".
class TestRadio : public corvel::CModem {
 public:
  explicit TestRadio(MODEMINFO info, EModemType type = TYPE_RADIO) : CModem(type), m_model(std::move(info)) {}
  static MODEMINFO Info(unsigned guardBefore = 1000, unsigned guardAfter = 1000) {
    MODEMINFO info;
    info.id = L"Sim|R1";
    info.manufacturer = L"Sim";
    info.model = L"R1";
    info.identifyCommand = "ATI\r\n";
    info.escapeSequence = "+\t+\t+";
    info.exitCommand = "ATO\r\n";
    info.guardTimeBefore = guardBefore;
    info.guardTimeAfter = guardAfter;
    return info;
  }
  // Only the model data and the type reach the copy; parameters or escape functions added to this
  // object are not passed on here.
  CModem* Clone() const override { return new TestRadio(m_model, static_cast<EModemType>(GetType())); }
  void GetPortCapabilities(PORT_CAPABILITIES& c) const override { c.baudRates = 0x800; }
  // Constructs in place and allocates nothing for the object itself: storage must be large enough
  // and aligned for a MODEMINFO, whose destructor has to be run explicitly.
  MODEMINFO* FillModemInfo(void* storage) const override { return new (storage) MODEMINFO(m_model); }
  int CheckIdentification(const std::string& answer) const override {
    if (answer.find("SIMRADIO") != std::string::npos && answer.find("OK\r\n") != std::string::npos) return 0;
    // Without a newline the result is 2 ("SIMRADIO R1"); with one it is 1 ("ERROR\r\n", or the
    // name line before its OK).
    return answer.find('\n') == std::string::npos ? 2 : 1;
  }
  // An answer that does not match gives an empty set, not null.
  std::shared_ptr<corvel::IPropertySet> CreateIdentityProperties(const std::string& answer) const override {
    auto set = std::make_shared<corvel::CPropertySet>();
    if (CheckIdentification(answer) == 0) {
      set->Add(std::make_shared<corvel::CProperty>(L"UID", 1, pellard::VT_BSTR, 0, 0, pellard::Variant(L"Sim|R1")));
    }
    return set;
  }
  void SetIdentification(const pellard::ustring& answer) override {
    // Without "OK", find gives npos and substr keeps the whole answer.
    SetIdentificationText(pellard::ustring(answer.substr(0, answer.find(L"OK"))));
  }
  using CModem::AddEscapeFunction;
  using CModem::AddParameter;

 private:
  const MODEMINFO m_model;
};

}  // namespace ferrox::test
