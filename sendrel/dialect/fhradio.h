// The frequency-hopping face the TolvanPlus, Vimbra FH and Ondrel RX FH radios share: the tolerant
// form of the parameter dialect, one link-rate setting for the user over the radio's two ("rlink"
// for the Tolvan protocol, "extrlink" for Tolvan Plus), chosen by "Protocol". A model is one
// FhModel row: its identity, settings rows, port rates, receivers, how it reports power and link
// rate (option numbers, or as the TolvanPlus does: 1 or 250 mW and rates in baud), its reset
// command and whether the host follows a new port rate.
//
// The parameter list is rebuilt whenever a stream opens (a read or a write): the port settings
// are read-only behind the receiver's internal modem port (1100), which is the receiver's to set;
// a model may list its "Advanced" rows only from a firmware version on.
//
// A write sends every writable setting with a value, the port settings last; the host side follows
// the port rate only when this pass wrote "Baud Rate, baud" and the radio took it.
//
// Thread safety: as CModem; every exchange runs under the operation lock.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "sendrel/dialect/dialect.h"
#include "sendrel/dialect/dialectparameter.h"
#include "sendrel/modem/modem.h"
#include "sendrel/modem/modemescapefunction.h"

namespace corvel::dialect {

namespace fh {
inline constexpr DialectValue kFlow[] = {{0, false, L"None", nullptr, 0}, {1, false, L"RTS/CTS", nullptr, 0}};
inline constexpr DialectValue kProtocols[] = {{0, false, L"Tolvan", nullptr, 0}, {1, false, L"Tolvan Plus", nullptr, 0}};
inline constexpr DialectValue kLocations[] = {
    {0, false, L"USA/Canada", nullptr, 0}, {1, false, L"Australia", nullptr, 0}, {2, false, L"New Zealand", nullptr, 0}};
inline constexpr DialectValue kOperationModes[] = {{0, false, L"OFF", nullptr, 0},
                                                   {1, false, L"Receiver", nullptr, 0},
                                                   {2, false, L"Transmitter", nullptr, 0},
                                                   {3, false, L"Repeater", nullptr, 0}};
inline constexpr DialectValue kPowers[] = {{1, false, L"250", nullptr, 0}, {0, false, L"1000", nullptr, 0}};
// The high byte is the protocol; "9600" is a rate of both.
inline constexpr DialectValue kLinkRates[] = {
    {0, false, L"9600", nullptr, 0},    {1, false, L"12000", nullptr, 0}, {2, false, L"17000", nullptr, 0},
    {3, false, L"24000", nullptr, 0},   {4, false, L"51000", nullptr, 0}, {256, false, L"3600", nullptr, 0},
    {257, false, L"4800", nullptr, 0},  {258, false, L"6600", nullptr, 0}, {259, false, L"9600", nullptr, 0},
    {260, false, L"19200", nullptr, 0}};
inline constexpr DialectValue kChannels[] = {
    {1, false, L"1", nullptr, 0}, {2, false, L"2", nullptr, 0}, {3, false, L"3", nullptr, 0}, {4, false, L"4", nullptr, 0},
    {5, false, L"5", nullptr, 0}, {6, false, L"6", nullptr, 0}, {7, false, L"7", nullptr, 0}, {8, false, L"8", nullptr, 0},
    {9, false, L"9", nullptr, 0}, {10, false, L"10", nullptr, 0}};
inline constexpr DialectValue kHotLock[] = {{0, false, L"5", nullptr, 0},
                                            {1, false, L"10", nullptr, 0},
                                            {2, false, L"20", nullptr, 0},
                                            {3, false, L"30", nullptr, 0},
                                            {4, false, L"40", nullptr, 0}};
inline constexpr DialectValue kOffOn[] = {{0, false, L"Off", nullptr, 0}, {1, false, L"On", nullptr, 0}};

// The ids the face looks for.
inline constexpr const wchar_t* kBaud = L"Baud Rate, baud";
inline constexpr const wchar_t* kProtocol = L"Protocol";
inline constexpr const wchar_t* kOperationMode = L"Operation Mode";
inline constexpr const wchar_t* kLinkRate = L"Link Rate, baud";
}  // namespace fh

// How a radio reports power and link rate: the option numbers, or 1 / 250 mW and rates in baud.
enum class FhNumbers : std::uint8_t { Codes, Physical };

// A row of the power ("power") and the link rate ("rlink", writing "rlink" or "extrlink") is
// told by its key's last part; every other row is a plain setting.
struct FhModel {
  const wchar_t* id;
  const wchar_t* model;
  const wchar_t* source;  // the errors' category
  DialectMember member;
  const wchar_t* prefix;  // "modem/fh/" or "modem/"
  std::span<const DialectRow> rows;  // in list order
  std::uint32_t baudRates;           // BAUD_ bits of the radio's port
  std::span<const std::wstring_view> receivers;  // compared ignoring case
  bool anyReceiver;                              // an extension board carries it anywhere
  FhNumbers numbers;
  const wchar_t* resetCommand;
  unsigned (*hostRate)(unsigned code);  // null: the host never follows
  std::size_t versionedFrom;            // rows from this index on need the firmware below
  double minFirmware;                   // 0: no firmware rule
  bool freshPortObjects;                // the port settings are new objects at every stream open
};

// A setting in the tolerant form.
class CFHParameter : public CUhfParameter {
 public:
  CFHParameter(const DialectRow& row, std::wstring_view key, int access, std::wstring_view source,
               std::wstring_view prefix, const std::vector<ValueEntry>* options);
  std::shared_ptr<IProperty> Clone() const override;
};

// The cellular module's PIN ("gsmpin"): four decimal digits or nothing is sent (87).
class CPin : public CFHParameter {
 public:
  using CFHParameter::CFHParameter;
  std::shared_ptr<IProperty> Clone() const override;
  void WriteToModem(CModemStream& stream) override;
};

// The transmit power; written as the option number.
class CPower : public CFHParameter {
 public:
  CPower(const DialectRow& row, int access, std::wstring_view source, std::wstring_view prefix,
         const std::vector<ValueEntry>* options, FhNumbers numbers);
  void ReadFromModem(CModemStream& stream) override;

 private:
  const FhNumbers m_numbers;
};

// The link rate: the value's high byte is the protocol, its low byte the rate's code. It shows the
// rate of the protocol chosen now, from the radio's last report of that protocol's setting.
class CRLink : public CFHParameter {
 public:
  CRLink(const DialectRow& row, int access, std::wstring_view source, std::wstring_view prefix,
         const std::vector<ValueEntry>* options, FhNumbers numbers, const CProperty* protocol);
  // Every view of the value, and a new value, first catch up with the protocol.
  pellard::Variant GetValue() const override;
  pellard::ustring GetValueString(pellard::LCID lcid) const override;
  pellard::ustring GetValueText(pellard::LCID lcid) const override;
  bool SetValue(const pellard::Variant& value, pellard::LCID lcid) override;
  void ReadFromModem(CModemStream& stream) override;
  void WriteToModem(CModemStream& stream) override;

 private:
  void CatchUp() const;
  // The protocol as a byte; none while "Protocol" holds no number.
  std::optional<std::uint8_t> Protocol() const;
  // The value for the protocol from the last rates; none when the radio's rate is not one known.
  std::optional<std::uint16_t> Compose(std::uint8_t protocol) const;
  static std::optional<std::uint16_t> Number(const CProperty& p);

  const FhNumbers m_numbers;
  const CProperty* const m_protocol;
  const pellard::ustring m_group;  // "" or "fh/" before "rlink" and "extrlink"
  CFHParameter m_rlink;
  CFHParameter m_extrlink;
  // Recomputed when a const value request sees another protocol.
  mutable std::uint8_t m_flag = 0xFF;
  mutable std::uint16_t m_last[2] = {0, 0};
};

class CFhRadio : public CModem {
 public:
  static constexpr int kInternalModemPort = 1100;

  explicit CFhRadio(const FhModel& model);

  void WriteParameters(const std::shared_ptr<IPropertySet>& parameters) override;
  void GetPortCapabilities(PORT_CAPABILITIES& capabilities) const override;
  MODEMINFO* FillModemInfo(void* storage) const override;
  int CheckIdentification(const std::string& answer) const override;
  std::shared_ptr<IPropertySet> CreateIdentityProperties(const std::string& answer) const override;
  void SetIdentification(const pellard::ustring& answer) override;
  bool IsSupportedBy(const wchar_t* receiverModel, bool any) const override;
  bool CanBeSecondaryOf(const wchar_t*) const override { return false; }
  void OnStreamOpened(CModemStream& stream) override;
  bool SwitchToPrimary() override { return false; }
  bool SwitchToSecondary() override { return false; }

  const FhModel& Model() const { return m_model; }
  // The row's object, by its id (null when the model has none).
  std::shared_ptr<CModemParameter> Parameter(std::wstring_view id) const;

  // "V1.40" -> 1.4: from the first digit on, locale-free; none gives 0.
  static double FirmwareNumber(const pellard::ustring& identification);

 private:
  std::shared_ptr<CModemParameter> Make(const DialectRow& row, int access) const;

  const FhModel& m_model;
  std::vector<std::shared_ptr<CModemParameter>> m_built;  // by row
};

class CFhFactoryReset : public CModemEscapeFunction {
 public:
  explicit CFhFactoryReset(const FhModel& model) : CModemEscapeFunction(L"FactoryReset", 0), m_model(model) {}
  std::shared_ptr<IPropertySet> GetModemArguments(CModem&) override;
  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;

 private:
  const FhModel& m_model;
};

}  // namespace corvel::dialect
