// The strict UHF face the Vimbra UHF, Tamsel and Ondrel RX UHF radios share. A model is one
// UhfModel row: its identity, path prefix, settings rows, receivers, protocol limit and whether
// the host follows a new port rate; the classes here do the rest.
//
// A read checks that the radio is in command mode and answers (21, 20) before anything else goes
// out, so a radio in data mode never transmits a command over the air; then it asks the radio for
// its channel list ("print,modem/uhf/getdclf"), builds the channel, spacing, port and
// version-picked choices and the channel-list dependencies, and reads every setting in order.
// An "Error" in the list ends the read with the parameter set as it was.
//
// A write sends every writable setting with a value, the port settings last; the host side
// follows the port rate only when this pass wrote "Baud Rate, baud" and the radio took it, at the
// rate written, and never behind the receiver's internal modem port (1100).
//
// Commands: "FactoryReset" ("set,modem/uhf/default", reboot 1) and "UploadFile" (a channel or
// band file, hexadecimal text, sent as one "set,modem/uhf/loadcf,<text>" line; one trailing CR LF
// dropped; any other line break, a NUL or a control character: 87, nothing sent). Both wait up to
// 30 s while the radio writes its flash.
//
// Thread safety: as CModem; every exchange runs under the operation lock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "rcvlib/props/dependency.h"
#include "sendrel/dialect/dialect.h"
#include "sendrel/dialect/dialectparameter.h"
#include "sendrel/modem/modem.h"
#include "sendrel/modem/modemescapefunction.h"

namespace corvel::dialect {

// The radio's programmed channels ("ch,freqHz,spacing,maxpower,flag" lines), by channel number.
class CAllCh {
 public:
  struct CHANNEL_INFO {
    std::uint8_t channel = 0;
    std::uint32_t frequency = 0;  // Hz
    std::uint8_t spacing = 0;     // code: 0 25 kHz, 1 12.5, 2 20, 3 10, 4 6.25
    std::uint8_t maxPower = 0;    // dBm; 0: receive only
    bool flag = false;
  };
  virtual ~CAllCh() = default;
  // The list asked with the command; lines of other than five fields are skipped, a channel
  // already listed keeps its first line.
  virtual void Read(std::wstring_view source, CModemStream& stream, std::wstring_view command);
  // The list from lines as the radio sends them.
  void Parse(const std::vector<pellard::ustring>& lines);
  const std::map<std::uint8_t, CHANNEL_INFO>& Channels() const { return m_channels; }

 private:
  std::map<std::uint8_t, CHANNEL_INFO> m_channels;
};

// Which protocol and modulation tables a model offers.
struct UhfTables {
  std::span<const DialectValue> protocols;
  std::span<const DialectValue> modulations;
};

// One model of the face: what tells it from the other two.
struct UhfModel {
  const wchar_t* id;
  const wchar_t* model;
  const wchar_t* source;  // the errors' category
  DialectMember member;
  const wchar_t* prefix;    // "modem/uhf/" or "modem/"
  const wchar_t* keyGroup;  // before every radio key: "" or "uhf/"
  const wchar_t* rateKey;   // the port settings' keys
  const wchar_t* flowKey;
  bool callSign;
  std::span<const DialectValue> satelModes;
  std::span<const std::wstring_view> receivers;  // compared ignoring case
  int protocolLimit;                             // the dependencies know protocols up to this
  bool follows;                                  // the host follows a written port rate
  // The tables for the radio's versions, as the identity properties hold them (empty when
  // missing); tables: the fixed ones.
  UhfTables tables;
  UhfTables (*pick)(const pellard::ustring& firmware, const pellard::ustring& hardware);
  // A receiver only: its transmit settings are shown read-only, and a written port rate, which
  // the host does not follow, is marked as taking effect when the radio restarts.
  bool receiveOnly;
};

class CUhfRadio : public CModem {
 public:
  static constexpr int kInternalModemPort = 1100;

  explicit CUhfRadio(const UhfModel& model);

  std::shared_ptr<IPropertySet> ReadParameters() override;
  void WriteParameters(const std::shared_ptr<IPropertySet>& parameters) override;
  void GetPortCapabilities(PORT_CAPABILITIES& capabilities) const override;
  MODEMINFO* FillModemInfo(void* storage) const override;
  int CheckIdentification(const std::string& answer) const override;
  std::shared_ptr<IPropertySet> CreateIdentityProperties(const std::string& answer) const override;
  void SetIdentification(const pellard::ustring& answer) override;
  bool IsSupportedBy(const wchar_t* receiverModel, bool any) const override;
  bool CanBeSecondaryOf(const wchar_t*) const override { return false; }
  void OnStreamOpened(CModemStream& stream) override;

  const UhfModel& Model() const { return m_model; }

 private:
  // The list read and the set rebuilt from it (in a read's stream hook, after the base's checks).
  void Rebuild(CModemStream& stream);
  void FixedDependencies();
  std::shared_ptr<CModemParameter> Make(const DialectRow& row, const std::vector<CModemParameter::ValueEntry>* options,
                                        int access) const;
  bool Offered(const DialectRow& row) const;
  std::shared_ptr<CUhfParameter> RateParameter() const;

  const UhfModel& m_model;
  std::vector<std::shared_ptr<CModemParameter>> m_built;  // by row
  bool m_reading = false;
  pellard::Variant m_readRate;  // the port rate the last read met
};

class CFactoryReset : public CModemEscapeFunction {
 public:
  explicit CFactoryReset(const UhfModel& model) : CModemEscapeFunction(L"FactoryReset", 0), m_model(model) {}
  std::shared_ptr<IPropertySet> GetModemArguments(CModem&) override;
  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;

 private:
  const UhfModel& m_model;
};

class CUploadFileCmd : public CModemEscapeFunction {
 public:
  explicit CUploadFileCmd(const UhfModel& model);
  std::shared_ptr<IPropertySet> GetModemArguments(CModem&) override;
  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;

 private:
  const UhfModel& m_model;
  std::shared_ptr<CProperty> m_file;
};

}  // namespace corvel::dialect
