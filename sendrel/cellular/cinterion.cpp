#include "sendrel/cellular/cinterion.h"

#include <cwchar>
#include <optional>

#include "pellard/exception.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/modem/modemstream.h"

namespace corvel {

namespace {

constexpr const wchar_t* kCinterionUnit = L"CinterionHC25";
constexpr const wchar_t* kBandQuery = L"AT^SCFG=\"Radio/Band\"";
constexpr std::uint32_t kCinterionRates = 131072;  // 115200 only

constexpr cinterion_hc25::CinterionBand kBands[] = {
    {4, false, L"850"},  {1, false, L"900"},  {2, false, L"1800"}, {8, false, L"1900"},
    {64, true, L"850"},  {32, true, L"1900"}, {16, true, L"2100"},
};
// The "Change Band" arguments in template order, with their bits.
struct CinterionBandArgument {
  const wchar_t* id;
  unsigned bit;
};
constexpr CinterionBandArgument kBandArguments[] = {
    {L"GSM 850 MHz", 4},    {L"GSM 900 MHz", 1},    {L"GSM 1800 MHz", 2},   {L"GSM 1900 MHz", 8},
    {L"WCDMA 850 MHz", 64}, {L"WCDMA 1900 MHz", 32}, {L"WCDMA 2100 MHz", 16},
};

constexpr CellParamRow kBandRow[] = {
    {L"Band, MHz", L"SCFG", false, nullptr, nullptr, &CCellParameter::Make<cinterion_hc25::CBand>}};
constexpr CellCommandMaker kHcCommands[] = {&CFacilityLockCmd::Make, &CAuthorizeCmd::Make,
                                            &cinterion_hc25::CChangeBandCmd::Make};
constexpr const wchar_t* kPhs8Receivers[] = {L"ARVEX_Q4", L"PLS3"};

constexpr CellModuleRow Cinterion(const wchar_t* id, const wchar_t* model, const char* text, std::uint8_t rtsCts,
                                  std::span<const wchar_t* const> receivers, std::span<const CellParamRow> more,
                                  std::span<const CellCommandMaker> commands) {
  return {id,
          L"Cinterion",
          model,
          "ATI\r\n",
          kCinterionRates,
          rtsCts,
          receivers,
          {},
          {CellIdentify::Revision, text, {nullptr, nullptr}, nullptr, nullptr},
          true,
          {cell::kStandardIds, cell::kNetwork, more},
          commands};
}

constexpr CellModuleRow kHC25 = Cinterion(L"Cinterion|HC25", L"HC25", "HC25", 0, cell::kExt, kBandRow, kHcCommands);
constexpr CellModuleRow kHC28 = Cinterion(L"Cinterion|HC28", L"HC28", "HC28", 0, cell::kExt, kBandRow, kHcCommands);
constexpr CellModuleRow kPHS8 =
    Cinterion(L"Cinterion|PHS8", L"PHS8", "PHS8", 1, kPhs8Receivers, {}, cell::kSimCommands);

}  // namespace

namespace cinterion_hc25 {

CCinterionHC25::CCinterionHC25() : CCellModule(kHC25) {}

std::span<const CinterionBand> CinterionBandTable() { return kBands; }

pellard::ustring BandText(unsigned mask) {
  pellard::ustring gsm;
  pellard::ustring wcdma;
  for (const CinterionBand& band : kBands) {
    if (!(mask & band.bit)) continue;
    pellard::ustring& list = band.wcdma ? wcdma : gsm;
    if (!list.empty()) list += L"/";
    list += band.text;
  }
  pellard::ustring text;
  if (!gsm.empty()) text = L"GSM " + gsm;
  if (!wcdma.empty()) {
    if (!text.empty()) text += L", ";
    text += L"WCDMA " + wcdma;
  }
  return text;
}

namespace {

// The module's band mask; a refused or unanswered query raises pellard::CCommException, an answer
// that is not two fields gives no mask.
std::optional<unsigned> ReadBandMask(CModemStream& stream) {
  pellard::ustring reply;
  if (!CCellModem::SendCommand(stream, kBandQuery, nullptr, nullptr, reply)) {
    throw pellard::CCommException(PELLARD_HERE, kCinterionUnit, kBandQuery, reply, L"Modem");
  }
  std::vector<pellard::ustring> fields;
  reply.split(L',', fields, true);
  if (fields.size() != 2) return std::nullopt;
  fields[1].trim(L" \"");
  return static_cast<unsigned>(std::wcstoul(fields[1].c_str(), nullptr, 10));
}

}  // namespace

void CBand::ReadFromModem(CModemStream& stream) {
  SetValueForced(pellard::Variant(pellard::ustring()));
  if (const auto mask = ReadBandMask(stream)) SetValueForced(pellard::Variant(BandText(*mask)));
}

std::shared_ptr<IPropertySet> CChangeBandCmd::GetModemArguments(CModem& modem) {
  // The choice starts from what the module uses now, so that executing it as shown changes nothing.
  const auto stream = CellStream(modem);
  stream->Clear();
  CCellModem::EchoOff(*stream);
  const std::optional<unsigned> mask = ReadBandMask(*stream);
  if (!mask) {
    throw pellard::CCommException(PELLARD_HERE, kCinterionUnit, kBandQuery, L"no band mask in the answer", L"Modem");
  }
  auto set = std::make_shared<CPropertySet>();
  for (const CinterionBandArgument& band : kBandArguments) {
    set->Add(std::make_shared<CProperty>(band.id, CProperty::ACCESS_FULL, pellard::VT_BOOL, 0, 0,
                                         pellard::Variant::Bool((*mask & band.bit) != 0)));
  }
  return set;
}

std::shared_ptr<IPropertySet> CChangeBandCmd::ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments,
                                                             CModem& modem, int* reboot) {
  if (reboot) *reboot = 0;
  unsigned mask = 0;
  for (const CinterionBandArgument& band : kBandArguments) {
    pellard::Variant value;
    if (!arguments || !arguments->GetValueById(band.id, &value)) {
      throw pellard::CWinException(PELLARD_HERE, kCinterionUnit, 87, pellard::ustring(L"no \"") + band.id + L"\"");
    }
    if (value.vt() == pellard::VT_EMPTY) continue;
    if (!pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_BOOL, value, 0)) {
      throw pellard::CWinException(PELLARD_HERE, kCinterionUnit, 87, pellard::ustring(L"\"") + band.id + L"\" is not on or off");
    }
    if (value.boolVal()) mask |= band.bit;
  }
  // No band at all is no configuration the module takes.
  if (mask == 0) throw pellard::CWinException(PELLARD_HERE, kCinterionUnit, 87, L"choose at least one band");
  const auto stream = CellStream(modem);
  stream->Clear();
  CCellModem::EchoOff(*stream);
  return CellCommand(*stream, pellard::ustring::format(L"AT^SCFG=\"Radio/Band\",%u", mask));
}

}  // namespace cinterion_hc25

namespace cinterion_hc28 {

CCinterionHC28::CCinterionHC28() : CCinterionHC25(kHC28) {}

}  // namespace cinterion_hc28

namespace cinterion_phs8 {

CCinterionPHS8::CCinterionPHS8() : CCellModule(kPHS8) {}

}  // namespace cinterion_phs8

}  // namespace corvel
