// The Wavecom modules: the Q24 and Q26 Elite CDMA modules (on the handheld's own port or behind
// a radio, with the carrier's over-the-air activation) and the Q24 and Q26 GSM modules (only
// behind a radio, the Q24 with its GSM band choice AT+WMBS). All are named by "ATI0" and
// "AT+CGMR" sent as one identify command (the TABs are pauses), whose two answers are judged
// together: a header text in the first, the firmware marker in the second.
//
// The activation dials "ATD*22899;" and follows the module's "+WOT2"/"+WOT3" reports (the last
// one is the result) to its "+WEND"; it waits 60 s at most for each report and 300 s in all.
//
// Thread safety: as CModem.
#pragma once

#include "sendrel/cellular/cellmodem.h"

namespace corvel {

namespace wavecom_q24_cdma {

class CWavecomQ24CDMA final : public CCellModule<CCDMAModem> {
 public:
  CWavecomQ24CDMA();
  CModem* Clone() const override { return new CWavecomQ24CDMA(); }
};

// "MEID/ESN": of two comma-separated identifiers the first.
class CGSN : public CCellParameter {
 public:
  using CCellParameter::CCellParameter;
  void ReadFromModem(CModemStream& stream) override;
};

class CActivateVerizonCmd : public CCellActivationCmd {
 public:
  static constexpr std::uint32_t kLineMs = 60000;
  static constexpr std::uint32_t kTotalMs = 300000;

  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;
  static std::shared_ptr<CModemEscapeFunction> Make() { return std::make_shared<CActivateVerizonCmd>(); }
};

}  // namespace wavecom_q24_cdma

namespace wavecom_q26elite {

class CWavecomQ26Elite final : public CCellModule<CCDMAModem> {
 public:
  CWavecomQ26Elite();
  CModem* Clone() const override { return new CWavecomQ26Elite(); }
};

}  // namespace wavecom_q26elite

namespace wavecom_q24_gsm {

class CWavecomQ24GSM final : public CCellModule<CGSMModem> {
 public:
  CWavecomQ24GSM();
  CModem* Clone() const override { return new CWavecomQ24GSM(); }
};

// "Change Band": the bands the module offers (AT+WMBS=?), the lowest chosen; the choice is kept
// between uses, so a later answer without a list leaves the last one.
class CChangeBandCmd : public CModemEscapeFunction {
 public:
  CChangeBandCmd();
  std::shared_ptr<IPropertySet> GetModemArguments(CModem& modem) override;
  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;
  static std::shared_ptr<CModemEscapeFunction> Make() { return std::make_shared<CChangeBandCmd>(); }
  // The argument after the module's answer to "AT+WMBS=?" (without a list: unchanged).
  void TakeOffer(const pellard::ustring& reply);
  const CProperty& Band() const { return *m_band; }

 private:
  std::shared_ptr<CProperty> m_band;
};

}  // namespace wavecom_q24_gsm

namespace wavecom_q26_gsm {

class CWavecomQ26GSM final : public CCellModule<CGSMModem> {
 public:
  CWavecomQ26GSM();
  CModem* Clone() const override { return new CWavecomQ26GSM(); }
};

}  // namespace wavecom_q26_gsm

}  // namespace corvel
