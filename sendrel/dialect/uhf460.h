// UHF460::CUHF460Modem: the maker's older internal UHF modem, "Orvanta|Sodrin1", reached only
// through an internal modem port of a "WQ2" or "ARVEX" (never the handheld's own port). It speaks
// the parameter dialect in its loose tolerant form: an "Error" answer is its whole line, the
// second reply line is not looked at, a value is cut at its first blank.
//
// A read checks that the modem is in command mode and answers (21, 20) before anything goes out;
// then it asks for the channel list ("print,modem/uhf/allch", "Channel: <n> [<freq> MHz]" lines,
// up to the first line that is not one; an error answer is an empty list), offers those channels
// for RX and TX, and reads the settings, the port rate last. The link protocol mode ("prmode")
// carries the mode and one number, shown as "Timeout" (mode TimeOut) or "ControlChar" (CharOut).
// A write sends every writable setting with a value, the port rate last; the host side follows
// only a rate this pass wrote and the modem took. Behind the receiver's internal modem port
// (1100) the port rate is the receiver's: read-only, never written.
//
// Bad input: a value holding a control character, or a "GsmPin" other than four decimal digits:
// 87, nothing sent. A silent modem: 10 s per line; Cancel ends a wait with 1223.
//
// Thread safety: as CModem; every exchange runs under the operation lock.
#pragma once

#include <memory>
#include <vector>

#include "sendrel/dialect/dialect.h"
#include "sendrel/dialect/dialectparameter.h"
#include "sendrel/modem/modem.h"

namespace corvel::UHF460 {

class CUHF460Parameter : public dialect::CUhfParameter {
 public:
  using CUhfParameter::CUhfParameter;
  std::shared_ptr<IProperty> Clone() const override;
  void ReadFromModem(CModemStream& stream) override;
  void WriteToModem(CModemStream& stream) override;
  // Whether the last write went out and the modem took it.
  bool Took() const { return m_took; }
  void Forget() { m_took = false; }

 protected:
  // Sends the set line (whole-line "Error" refuses) and notes that the modem took it.
  void Send(CModemStream& stream, const pellard::ustring& command);

 private:
  bool m_took = false;
};

// The channel list: "Channel: <n> [<freq> MHz]" lines, in the modem's order.
class CAllCh : public CUHF460Parameter {
 public:
  CAllCh();
  std::shared_ptr<IProperty> Clone() const override;
  void ReadFromModem(CModemStream& stream) override;
  // The list from the reply's lines (CR and LF gone).
  void Parse(const std::vector<pellard::ustring>& lines);
  const std::vector<ValueEntry>& Channels() const { return m_channels; }

 private:
  std::vector<ValueEntry> m_channels;
};

// The link protocol mode, named by its text on the wire, with the number its mode uses.
class CPrmode : public CUHF460Parameter {
 public:
  CPrmode(const dialect::DialectRow& row, const std::shared_ptr<CModemParameter>& timeout,
          const std::shared_ptr<CModemParameter>& controlChar);
  std::shared_ptr<IProperty> Clone() const override;
  void ReadFromModem(CModemStream& stream) override;
  void WriteToModem(CModemStream& stream) override;
  // The reply's value field ("TimeOut,20") applied to the mode and its two numbers.
  void Apply(const pellard::ustring& value);

 private:
  // Non-owning: the modem holds both as long as this.
  CModemParameter* m_timeout;
  CModemParameter* m_controlChar;
};

class CUHF460Modem : public CModem {
 public:
  static constexpr int kInternalModemPort = 1100;

  CUHF460Modem();
  std::shared_ptr<IPropertySet> ReadParameters() override;
  void WriteParameters(const std::shared_ptr<IPropertySet>& parameters) override;
  CModem* Clone() const override { return new CUHF460Modem(); }
  void GetPortCapabilities(PORT_CAPABILITIES& capabilities) const override;
  MODEMINFO* FillModemInfo(void* storage) const override;
  int CheckIdentification(const std::string& answer) const override;
  std::shared_ptr<IPropertySet> CreateIdentityProperties(const std::string& answer) const override;
  void SetIdentification(const pellard::ustring& answer) override;
  bool IsSupportedBy(const wchar_t* receiverModel, bool any) const override;
  bool CanBeSecondaryOf(const wchar_t*) const override { return false; }
  void OnStreamOpened(CModemStream& stream) override;

 private:
  void Rebuild(CModemStream& stream);

  CAllCh m_allch;
  std::vector<std::shared_ptr<CModemParameter>> m_built;  // by row
  bool m_reading = false;
};

}  // namespace corvel::UHF460
