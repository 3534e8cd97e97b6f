// CArWestRadio: what the ArWest radio models have alike, with their differences as data (a
// ModelFace): the identity record ("ATI", "++++" framed by 100 ms, "DATAMODE"), the port
// capabilities (1200 to 115200 baud, 7 or 8 data bits, RTS/CTS), the identify answer (the
// model's mark, "S/N =", "Software =", "Hardware =" and "@00"), the echo switched off when a
// stream opens, the functions "UploadCCXFile" and "BootConfiguration", and the parameter passes:
//
//   read:  the state checked first (21, nothing sent), then the channel map narrows "Frequency,
//          MHz" and the power list "Power, mW", then the base's check and "@ECHO OFF", then
//          every parameter, "Baud Rate, baud" last;
//   write: every writable value, "MPORT RATE" last; a set that carries "Baud Rate, baud" is
//          then saved ("DPORT RATE 0", "SAVE") and the host follows the rate only when this pass
//          wrote one and the radio took it.
//
// Errors: as CModem; the reply errors of the dialect (arwestdialect.h).
//
// Thread safety: as CModem; every exchange runs under the operation lock.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "rcvlib/props/dependency.h"
#include "sendrel/arwest/arwestparameter.h"
#include "sendrel/modem/modem.h"

namespace corvel::arwest {

struct ModelFace {
  const wchar_t* id;
  const wchar_t* model;
  const wchar_t* mark;  // what the identify answer must hold
  bool hasMode;         // the radio/cell path "Mode"
  std::span<const ArValue> powers;
  std::uint16_t maxPower;  // before the channel map tells another
  std::span<const wchar_t* const> hosts;
  bool anyHost;  // a caller that asks for any receiver model gets it
  std::span<const ParamRow> rows = kRows;
  CDependencySet (*protocolDependencies)() = &ProtocolDependencies;
  std::uint32_t guardMs = 100;  // silence on either side of the escape
  bool ccxUpload = true;        // the model takes ".ccx" files ("UploadCCXFile")
};

class CArWestRadio : public CModem {
 public:
  explicit CArWestRadio(const ModelFace& face);

  std::shared_ptr<IPropertySet> ReadParameters() override;
  void WriteParameters(const std::shared_ptr<IPropertySet>& parameters) override;
  void GetPortCapabilities(PORT_CAPABILITIES& capabilities) const override;
  MODEMINFO* FillModemInfo(void* storage) const override;
  int CheckIdentification(const std::string& answer) const override;
  std::shared_ptr<IPropertySet> CreateIdentityProperties(const std::string& answer) const override;
  void SetIdentification(const pellard::ustring& answer) override;
  void OnStreamOpened(CModemStream& stream) override;
  bool IsSupportedBy(const wchar_t* receiverModel, bool any) const override;

  // The parameter of the id (null when the model has none).
  std::shared_ptr<CUhfParameter> Parameter(std::wstring_view id) const;

 protected:
  // Before the base read, on the stream of the channel map (the list already rebuilt).
  virtual void BeforeRead(CModemStream&) {}
  virtual void AfterRead() {}
  virtual void AfterWrite(const std::shared_ptr<IPropertySet>&) {}
  // Rebuilds what the radio itself tells (the channel map narrows frequency and power) and adds
  // the parameters again in list order.
  virtual void BuildList(CModemStream& stream);
  void RequireCommandMode(const char* function);
  // Replaces the parameter of the id (in list order) by another.
  void Replace(std::wstring_view id, std::shared_ptr<CUhfParameter> parameter);
  // Empties the modem's set and adds the parameters again in list order.
  void AddAgain();

  const ModelFace& m_face;

 private:
  std::vector<const ParamRow*> m_rows;
  std::vector<std::shared_ptr<CUhfParameter>> m_built;  // by row
};

}  // namespace corvel::arwest
