// What the maker's internal UHF modems share beyond the dialect: the link protocol mode, one
// "prmode" value on the wire ("TimeOut,20": the mode by its name and the one number it uses)
// shown as the mode and two numbers, the rule for their GSM PIN, and their face as a modem.
//
// Thread safety: functions on the caller's thread, under the modem's operation lock.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "pellard/ustring.h"
#include "sendrel/dialect/dialect.h"
#include "sendrel/dialect/dialectparameter.h"
#include "sendrel/modem/modem.h"

namespace corvel::dialect {

// The command that lists an internal modem's channels.
inline constexpr const wchar_t* kChannelListCommand = L"print,modem/uhf/allch";

// The names the internal modems' setting tables are written with.
namespace table_words {
using dialect::DialectRow;
using dialect::DialectValue;
using pellard::VT_BSTR;
using pellard::VT_EMPTY;
using pellard::VT_UI1;
using pellard::VT_UI2;
using O = dialect::DialectOptions;
using R = dialect::DialectRole;
inline constexpr int kFull = CProperty::ACCESS_FULL;
inline constexpr int kRo = CProperty::ACCESS_READ_ONLY;
}  // namespace table_words

// The option tables both internal modems number alike.
inline constexpr DialectValue kProtocolModes[] = {
    {0, false, L"FastAsn", nullptr, 0}, {1, false, L"TimeOut", nullptr, 0}, {2, false, L"CharOut", nullptr, 0}};
inline constexpr DialectValue kFcsModes[] = {
    {0, false, L"OFF", nullptr, 0}, {1, false, L"RxSlave", nullptr, 0}, {2, false, L"TxMaster", nullptr, 0}};

// The reply's value: the first item picks the mode by its option text (any case; a number picks
// none); the second becomes the timeout (mode 1) or the character (mode 2), through the ordinary
// setter so their limits apply. Without exactly two items the timeout is 1, the character 0.
void ApplyProtocolMode(CProperty& mode, CProperty& timeout, CProperty& character, const pellard::ustring& value);
// The value to set: "0", "1,<timeout>", "2,<character>"; 87 when a number it needs is missing.
pellard::ustring ProtocolModeValue(std::wstring_view source, const CProperty& mode, const CProperty& timeout,
                                   const CProperty& character);
// 87 unless the text is four decimal digits.
void RequirePin(std::wstring_view source, std::wstring_view text);

}  // namespace corvel::dialect

namespace corvel::dialect {

// One internal modem model: what tells it from the other on the handshake and the port.
struct InternalModel {
  const wchar_t* id;
  const wchar_t* model;
  const wchar_t* source;  // the errors' category
  DialectMember member;
  std::span<const std::wstring_view> receivers;  // compared ignoring case
  unsigned guardMs;                              // before and after the escape
  std::span<const DialectRow> rows;              // the settings in list order
};

// The face both internal modems share. A read checks command mode and an answer (21, 20) before
// anything goes out, then reads the model's channel list and rebuilds the channel settings from
// it, then reads every setting, the port rate last. A write sends every writable setting with a
// value, the port rate last; the host follows only a rate this pass wrote and the modem took, and
// never behind the receiver's internal modem port (1100), where the rate is read-only.
class CInternalModem : public CModem {
 public:
  static constexpr int kInternalModemPort = 1100;

  explicit CInternalModem(const InternalModel& model);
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

 protected:
  // The channel list from the modem, as the channel settings' options.
  virtual std::vector<CModemParameter::ValueEntry> ReadChannels(CModemStream& stream) = 0;
  // A channel setting offering those options.
  virtual std::shared_ptr<CModemParameter> MakeChannel(const DialectRow& row,
                                                       const std::vector<CModemParameter::ValueEntry>& channels) = 0;
  // A group heading or a plain number the protocol mode carries (a row without a key); null for
  // any other row.
  static std::shared_ptr<CModemParameter> MakePlain(const DialectRow& row, const DialectPlace& place);
  std::size_t RowOf(std::wstring_view id) const;

  const InternalModel& m_model;
  std::vector<std::shared_ptr<CModemParameter>> m_built;  // by row

 private:
  bool m_reading = false;
};

}  // namespace corvel::dialect
