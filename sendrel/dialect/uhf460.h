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
#include "sendrel/dialect/internalmodem.h"

namespace corvel::UHF460 {

class CUHF460Parameter : public dialect::CUhfParameter {
 public:
  using CUhfParameter::CUhfParameter;
  std::shared_ptr<IProperty> Clone() const override;
  void ReadFromModem(CModemStream& stream) override;
  void WriteToModem(CModemStream& stream) override;

 protected:
  // Sends the set line (whole-line "Error" refuses) and notes that the modem took it.
  void Send(CModemStream& stream, const pellard::ustring& command);
};

// The channel list: "Channel: <n> [<freq> MHz]" lines, in the modem's order.
class CAllCh : public CUHF460Parameter {
 public:
  CAllCh();
  std::shared_ptr<IProperty> Clone() const override;
  void ReadFromModem(CModemStream& stream) override;
  // The list from the reply's lines (CR and LF gone).
  void Parse(const std::vector<pellard::ustring>& lines);
  const std::vector<CModemParameter::ValueEntry>& Channels() const { return m_channels; }

 private:
  std::vector<CModemParameter::ValueEntry> m_channels;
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

class CUHF460Modem : public dialect::CInternalModem {
 public:
  CUHF460Modem();
  CModem* Clone() const override { return new CUHF460Modem(); }

 protected:
  std::vector<CModemParameter::ValueEntry> ReadChannels(CModemStream& stream) override;
  std::shared_ptr<CModemParameter> MakeChannel(const dialect::DialectRow& row,
                                               const std::vector<CModemParameter::ValueEntry>& channels) override;

 private:
  CAllCh m_allch;
};

}  // namespace corvel::UHF460
