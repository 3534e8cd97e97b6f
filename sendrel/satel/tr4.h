// The Satel radio modules of the TR4 line on the survey driver (survey.h):
// SATELLINE_M3_TR4::CSATELLINE_M3_TR4 ("Satel|SATELLINE_M3-TR4") and SATEL_TR4PLUS::CSatelTR4Plus
// ("Satel|SATEL_TR4+"). "SL%D?" names them ("SATELLINE-M3-TR4", "SATEL-TR4+"), "+", "+", "+"
// with pauses brings them into command mode and "-", "-", "-" back; 1200 to 115200 baud. They
// always show "Call Sign", hide the power in the channel list and set it with "Power, mW"
// instead, and add "CRC Checking" and "TX/RX Priority"; the TR4+ also "Operation Mode" ("RX
// only" leaves only a power of 0 and no repeater), its own power table and its protocols.
// They are offered on the handheld's own port and behind the "Arvex Q5" and "PLX6" only.
//
// Thread safety: as CModem.
#pragma once

#include "sendrel/satel/survey.h"

namespace corvel::SATELLINE_M3_TR4 {

class CSATELLINE_M3_TR4 : public EASy_35W_SURV::CEASy35SURVModem {
 public:
  CSATELLINE_M3_TR4();
  CModem* Clone() const override { return new CSATELLINE_M3_TR4(); }
  void GetPortCapabilities(PORT_CAPABILITIES& capabilities) const override;
  MODEMINFO* FillModemInfo(void* storage) const override;
  // The whole answer, without its line end and blanks.
  void SetIdentification(const pellard::ustring& answer) override;
  bool IsSupportedBy(const wchar_t* receiverModel, bool any) const override;

 protected:
  // "+", "+", "+" and "-", "-", "-", each followed by a pause.
  static constexpr char kTr4Escape[] = "+\t+\t+\t";
  static constexpr char kTr4Exit[] = "-\t-\t-\t";
  std::wstring_view IdentityMark() const override { return L"M3-TR4"; }
};

}  // namespace corvel::SATELLINE_M3_TR4

namespace corvel::SATEL_TR4PLUS {

class CSatelTR4Plus : public SATELLINE_M3_TR4::CSATELLINE_M3_TR4 {
 public:
  CSatelTR4Plus();
  CModem* Clone() const override { return new CSatelTR4Plus(); }
  MODEMINFO* FillModemInfo(void* storage) const override;
  std::span<const EASy_35W_SURV::SlValue> GetProtocolTable() const override;

 protected:
  std::wstring_view IdentityMark() const override { return L"SATEL-TR4+"; }
};

}  // namespace corvel::SATEL_TR4PLUS
