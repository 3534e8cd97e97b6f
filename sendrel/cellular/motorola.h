// The Motorola modules: the C24 (CDMA, with the carrier's over-the-air activation), the G24
// (GSM with GPRS/EDGE and its coverage value) and the H24 (GSM), all named by "ATI7".
//
// The C24's activation writes "AT+MOTAIND=1", waits up to 60 s for its "OK", dials "ATD*22899;"
// (the network's programming call, which the module turns into its activation script) and reads
// the module's "+MOTAIND: n" reports for up to 60 s: 6 is "Programming Successful", 7
// "Programming Unsuccessful". No "OK" in time fails with 1460 before anything is dialled.
//
// Thread safety: as CModem.
#pragma once

#include "sendrel/cellular/cellmodem.h"

namespace corvel {

namespace motorola_c24 {

class CMotorolaC24 final : public CCellModule<CCDMAModem> {
 public:
  CMotorolaC24();
  CModem* Clone() const override { return new CMotorolaC24(); }
};

class CActivateVerizonCmd : public CCellActivationCmd {
 public:
  static constexpr std::uint32_t kWindowMs = 60000;
  static constexpr std::uint32_t kLineMs = 1000;

  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;
  static std::shared_ptr<CModemEscapeFunction> Make() { return std::make_shared<CActivateVerizonCmd>(); }
};

}  // namespace motorola_c24

namespace motorola_g24 {

class CMotorolaG24 final : public CCellModule<CGSMModem> {
 public:
  CMotorolaG24();
  CModem* Clone() const override { return new CMotorolaG24(); }
};

// "+CGPRS": 1 "GPRS coverage", 2 "EDGE coverage", another number "No GPRS coverage".
class CGPRS : public CCellParameter {
 public:
  using CCellParameter::CCellParameter;
  void ReadFromModem(CModemStream& stream) override;
};

}  // namespace motorola_g24

namespace motorola_h24 {

class CMotorolaH24 final : public CCellModule<CGSMModem> {
 public:
  CMotorolaH24();
  CModem* Clone() const override { return new CMotorolaH24(); }
};

}  // namespace motorola_h24

}  // namespace corvel
