// The Cinterion modules: the HC25 and its variant HC28 (on the handheld's own port, with the
// module's band configuration AT^SCFG "Radio/Band" shown and changed as a bit mask) and the PHS8
// (the module inside the "ARVEX_Q4" and "PLS3" receivers). All three are named by "ATI", whose
// answer holds the model, a "REVISION" line and an empty line; the identity set adds the
// revision as "Firmware Version". None sits behind a radio.
//
// Thread safety: as CModem.
#pragma once

#include "sendrel/cellular/cellmodem.h"

namespace corvel {

namespace cinterion_hc25 {

class CCinterionHC25 : public CCellModule<CGSMModem> {
 public:
  CCinterionHC25();
  CModem* Clone() const override { return new CCinterionHC25(); }

 protected:
  explicit CCinterionHC25(const CellModuleRow& row) : CCellModule(row) {}
};

// The band bits of the configuration: GSM 850, 900, 1800, 1900 and WCDMA 850, 1900, 2100.
struct CinterionBand {
  unsigned bit;
  bool wcdma;
  const wchar_t* text;
};
std::span<const CinterionBand> CinterionBandTable();
// "GSM 900/1800, WCDMA 2100" of a mask (empty when no known bit is set).
pellard::ustring BandText(unsigned mask);

// "Band, MHz": the bands of AT^SCFG="Radio/Band" as text; a refused query raises
// pellard::CCommException (the value stays empty), an answer of other than two fields leaves it
// empty.
class CBand : public CCellParameter {
 public:
  using CCellParameter::CCellParameter;
  void ReadFromModem(CModemStream& stream) override;
};

// "Change Band": one on/off argument per band; the mask written with AT^SCFG (all off sends 0,
// which the module normally refuses).
class CChangeBandCmd : public CModemEscapeFunction {
 public:
  CChangeBandCmd() : CModemEscapeFunction(L"Change Band", 0) {}
  std::shared_ptr<IPropertySet> GetModemArguments(CModem& modem) override;
  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;
  static std::shared_ptr<CModemEscapeFunction> Make() { return std::make_shared<CChangeBandCmd>(); }
};

}  // namespace cinterion_hc25

namespace cinterion_hc28 {

class CCinterionHC28 final : public cinterion_hc25::CCinterionHC25 {
 public:
  CCinterionHC28();
  CModem* Clone() const override { return new CCinterionHC28(); }
};

}  // namespace cinterion_hc28

namespace cinterion_phs8 {

class CCinterionPHS8 final : public CCellModule<CGSMModem> {
 public:
  CCinterionPHS8();
  CModem* Clone() const override { return new CCinterionPHS8(); }
};

}  // namespace cinterion_phs8

}  // namespace corvel
