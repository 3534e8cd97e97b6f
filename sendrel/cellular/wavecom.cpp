/*
 * Builds the table rows of four Wavecom modules from a short list of their differences, and adds
 * the behaviour that a row cannot express. The CDMA side shortens a double identifier and runs the
 * activation call, following reports until the module says it has ended. The GSM side offers a
 * band choice: the module is asked for its bands, the answer becomes the argument, and the chosen
 * code is checked before it is sent. The argument object lives in the command, so one offer
 * carries over to the next use.
 */
#include "sendrel/cellular/wavecom.h"

#include <algorithm>
#include <cwchar>

#include "pellard/clock.h"
#include "pellard/exception.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/modem/modemstream.h"

namespace corvel {

namespace {

constexpr const wchar_t* kCdmaUnit = L"WavecomQ24CDMA";
constexpr const wchar_t* kGsmUnit = L"WavecomQ24GSM";
constexpr const wchar_t* kBandId = L"Band, MHz";
constexpr std::uint32_t kRatesCdma = 1468416;  // 9600 to 230400
constexpr std::uint32_t kRatesGsm = 3565568;   // 9600 to 460800
// The two identify strings differ in their leading TABs. The detector sends each distinct string
// once and judges all models of the group that share it by the same answer, so a changed string
// also changes which models are judged together.
constexpr const char* kQ24Identify = "\t\t\t\t\tATI0\r\n\tAT+CGMR\r\n";
constexpr const char* kQ26Identify = "ATI0\r\n\tAT+CGMR\r\n";

using cell::Plain;

constexpr const wchar_t* kCdmaRadios[] = {L"ArWest|AW401", L"Orvanta|Soren2"};
constexpr const wchar_t* kGsmRadios[] = {L"ArWest|AW401", L"Orvanta|Soren2", L"Orvanta|Tolvan+", L"Orvanta|Sodrin2"};

// The Q24 is asked for its names with other commands than the Q26 Elite; the remaining CDMA values
// are common to both.
constexpr CellParamRow kQ24CdmaNames[] = {Plain(L"Manufacturer", L"WGMI", false), Plain(L"Model", L"WGMM", false)};
constexpr CellParamRow kQ26EliteNames[] = {Plain(L"Manufacturer", L"CGMI", false), Plain(L"Model", L"CGMM", false)};
constexpr CellParamRow kCdmaIds[] = {
    Plain(L"Hardware Version", L"WHWV", false),
    Plain(L"Firmware Version", L"CGMR", false),
    {L"MEID/ESN", L"CGSN", false, nullptr, nullptr, &CCellParameter::Make<wavecom_q24_cdma::CGSN>},
    Plain(L"Module Serial Number", L"WMSN", false),
    Plain(L"IMSI", L"CIMI", false),
};
// The PIN state is cut from its "+CPIN:" line.
constexpr CellParamRow kGsmIds[] = {
    Plain(L"Manufacturer", L"CGMI", false),
    Plain(L"Model", L"CGMM", false),
    Plain(L"Hardware Version", L"WHWV", false),
    Plain(L"Firmware Version", L"CGMR", false),
    Plain(L"IMEI", L"CGSN", false),
    Plain(L"IMSI", L"CIMI", false),
    {L"Authentication", L"CPIN", true, L"+CPIN:", L"\r\n", &CCellParameter::Make<CCellParameter>},
};

constexpr CellCommandMaker kCdmaCommands[] = {&wavecom_q24_cdma::CActivateVerizonCmd::Make};
constexpr CellCommandMaker kQ24GsmCommands[] = {&CFacilityLockCmd::Make, &CAuthorizeCmd::Make,
                                                &wavecom_q24_gsm::CChangeBandCmd::Make};

// What tells one module from another. The gsm flag picks whole tables in Wavecom(), and a null
// refused text means that no firmware text rules the module out.
struct WavecomFace {
  const wchar_t* id;
  const wchar_t* model;
  const char* identify;
  bool gsm;
  const char* marker;
  const char* refused;
};

// The names table is used for CDMA modules only; GSM modules take kGsmIds, which already holds the
// names, so their rows pass an empty one.
constexpr CellModuleRow Wavecom(const WavecomFace& f, std::span<const CellParamRow> names,
                                std::span<const CellCommandMaker> commands) {
  // The explicit spans matter: in a bare ?: the arrays of different length would decay to pointers
  // and lose their sizes.
  return {f.id,
          L"Wavecom",
          f.model,
          f.identify,
          f.gsm ? kRatesGsm : kRatesCdma,
          0,
          f.gsm ? std::span<const wchar_t* const>() : std::span<const wchar_t* const>(cell::kExt),
          f.gsm ? std::span<const wchar_t* const>(kGsmRadios) : std::span<const wchar_t* const>(kCdmaRadios),
          {CellIdentify::TwoItems, nullptr, {"WAVECOM MODEM", f.gsm ? "WAVECOM WIRELESS CPU" : nullptr}, f.marker,
           f.refused},
          false,
          {f.gsm ? std::span<const CellParamRow>(kGsmIds) : names,
           f.gsm ? std::span<const CellParamRow>(cell::kNetwork) : std::span<const CellParamRow>(kCdmaIds),
           f.gsm ? std::span<const CellParamRow>() : cell::kSignal},
          commands};
}

constexpr CellModuleRow kQ24Cdma = Wavecom({L"Wavecom|Q24/C", L"WISMO Quick CDMA", kQ24Identify, false, "WISMOQ", nullptr},
                                           kQ24CdmaNames, kCdmaCommands);
constexpr CellModuleRow kQ26Elite = Wavecom({L"Wavecom|Q26Elite", L"Q26 Elite", kQ26Identify, false, "Q26EL", nullptr},
                                            kQ26EliteNames, kCdmaCommands);
constexpr CellModuleRow kQ24Gsm = Wavecom({L"Wavecom|Q24/G", L"Q24(GSM)", kQ24Identify, true, "Q24", nullptr},
                                          {}, kQ24GsmCommands);
// An Elite's firmware names "Q26" too: it is refused here, or the registry order would take an
// Elite behind a radio for a GSM module.
constexpr CellModuleRow kQ26Gsm = Wavecom({L"Wavecom|Q26/G", L"Q26(GSM)", kQ26Identify, true, "Q26", "Q26EL"},
                                          {}, cell::kSimCommands);

std::uint64_t WavecomNow() { return pellard::GetClock()->NowMs(); }

// 87 is the Windows code ERROR_INVALID_PARAMETER.
[[noreturn]] void WavecomBadArgument(const wchar_t* what) { throw pellard::CWinException(PELLARD_HERE, kGsmUnit, 87, what); }

// The argument starts without a value, so nothing counts as chosen until an offer or the user sets
// it.
std::shared_ptr<CProperty> WavecomBandArgument(std::span<const CModemParameter::ValueEntry> entries) {
  return std::make_shared<CProperty>(kBandId, CProperty::ACCESS_FULL, pellard::VT_UI1, 0, 0, pellard::Variant(),
                                     CModemParameter::OptionsOf(pellard::VT_UI1, entries, false));
}

}  // namespace

namespace wavecom_q24_cdma {

CWavecomQ24CDMA::CWavecomQ24CDMA() : CCellModule(kQ24Cdma) {}

void CGSN::ReadFromModem(CModemStream& stream) {
  ReadValue(stream);
  std::vector<pellard::ustring> fields;
  ValueText().split(L',', fields, true);
  // Replaces the value only when there was a comma: "A1,80" becomes "A1", while a single
  // identifier stays as it was read.
  if (fields.size() > 1) SetValueForced(pellard::Variant(fields[0]));
}

std::shared_ptr<IPropertySet> CActivateVerizonCmd::ExecuteOnModem(const std::shared_ptr<IPropertySet>&, CModem& modem,
                                                                  int* reboot) {
  if (reboot) *reboot = 0;
  const auto stream = CellStream(modem);
  constexpr const wchar_t* kDial = L"ATD*22899;";
  stream->WriteLine(kDial);
  const std::uint64_t start = WavecomNow();
  pellard::ustring result;
  for (;;) {
    const std::uint64_t spent = WavecomNow() - start;
    // Leaving here also keeps the subtraction below from wrapping, as spent is less than kTotalMs
    // from then on.
    if (spent >= kTotalMs) break;
    pellard::ustring line;
    pellard::ustring matched;
    const std::uint64_t left = kTotalMs - spent;
    // Each read waits for the shorter of the line limit and the time left: after 270 s only 30 s
    // remain, so the whole call keeps to 300 s. A negative return ends the wait and leads to the
    // 1460 below.
    if (stream->ReadUntil(line, matched, L"\r\n", static_cast<std::uint32_t>(std::min<std::uint64_t>(kLineMs, left)),
                          false) < 0) {
      break;
    }
    if (line.find(L"ERROR") != pellard::ustring::npos) {
      throw pellard::CCommException(PELLARD_HERE, kCdmaUnit, kDial, L"ERROR", L"Modem");
    }
    for (const wchar_t* report : {L"+WOT2", L"+WOT3"}) {
      const std::size_t at = line.find(report);
      if (at == pellard::ustring::npos) continue;
      // Skips the 5 characters of the report's name. Each later report replaces the earlier text.
      result = pellard::ustring(line.substr(at + 5));
      result.trim(L" :\"");
    }
    // Tested after the reports, so one on the same line still counts. Without any report the
    // result is an empty text.
    if (line.find(L"+WEND") != pellard::ustring::npos) return CellResult(result);
  }
  throw pellard::CWinException(PELLARD_HERE, kCdmaUnit, 1460, L"no end of the activation");
}

}  // namespace wavecom_q24_cdma

namespace wavecom_q26elite {

CWavecomQ26Elite::CWavecomQ26Elite() : CCellModule(kQ26Elite) {}

}  // namespace wavecom_q26elite

namespace wavecom_q24_gsm {

CWavecomQ24GSM::CWavecomQ24GSM() : CCellModule(kQ24Gsm) {}

CChangeBandCmd::CChangeBandCmd() : CModemEscapeFunction(L"Change Band", 0), m_band(WavecomBandArgument(GsmBandTable())) {}

// Only the first parenthesised list is read. Without both parentheses the function returns before
// it touches m_band.
void CChangeBandCmd::TakeOffer(const pellard::ustring& reply) {
  const std::size_t open = reply.find(L'(');
  const std::size_t close = open == pellard::ustring::npos ? open : reply.find(L')', open);
  if (close == pellard::ustring::npos) return;
  std::vector<pellard::ustring> fields;
  pellard::ustring(reply.substr(open + 1, close - open - 1)).split(L',', fields, true);
  std::vector<CModemParameter::ValueEntry> offered;
  // The table drives the outer loop, so the offer comes out in table order and a code repeated in
  // the reply is added once: "(0,0)" gives one entry for code 0. Codes the table does not know are
  // dropped.
  for (const CModemParameter::ValueEntry& entry : GsmBandTable()) {
    for (const pellard::ustring& field : fields) {
      if (std::wcstol(field.c_str(), nullptr, 10) == entry.value.intVal()) {
        offered.push_back(entry);
        break;
      }
    }
  }
  m_band = WavecomBandArgument(offered);
  // front() needs a non-empty list; with no known band the argument has neither options nor a
  // value.
  if (!offered.empty()) m_band->SetValue(offered.front().value, pellard::LCID_EN_US);
}

std::shared_ptr<IPropertySet> CChangeBandCmd::GetModemArguments(CModem& modem) {
  const auto stream = CellStream(modem);
  CCellModem::EchoOff(*stream);
  pellard::ustring reply;
  // A refused query raises before TakeOffer, so the kept argument survives it.
  if (!CCellModem::SendCommand(*stream, L"AT+WMBS=?", nullptr, nullptr, reply)) {
    throw pellard::CCommException(PELLARD_HERE, kGsmUnit, L"AT+WMBS=?", reply, L"Modem");
  }
  TakeOffer(reply);
  auto set = std::make_shared<CPropertySet>();
  // A clone goes out, so what the caller sets in it does not alter the kept argument.
  set->Add(m_band->Clone());
  return set;
}

// All checks come before the stream is opened: a bad argument reaches the caller as error 87 and
// nothing is sent to the modem.
std::shared_ptr<IPropertySet> CChangeBandCmd::ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments,
                                                             CModem& modem, int* reboot) {
  if (reboot) *reboot = 0;
  pellard::Variant band;
  if (!arguments || !arguments->GetValueById(kBandId, &band)) WavecomBadArgument(L"no \"Band, MHz\"");
  // An empty choice would go as code 0, a real band ("850").
  if (band.vt() == pellard::VT_EMPTY || band.vt() == pellard::VT_NULL ||
      !pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_I4, band, 0)) {
    WavecomBadArgument(L"no band chosen");
  }
  bool known = false;
  // Checked against the whole table, not the last offer, so a known band that this module did not
  // offer is still sent and left to the module to judge.
  for (const CModemParameter::ValueEntry& entry : GsmBandTable()) known = known || entry.value.intVal() == band.lVal();
  if (!known) WavecomBadArgument(L"no such band");
  const auto stream = CellStream(modem);
  stream->Clear();
  CCellModem::EchoOff(*stream);
  // Code 0 goes out as "AT+WMBS=0,1".
  return CellResult(CellSend(*stream, pellard::ustring::format(L"AT+WMBS=%d,1", band.lVal())));
}

}  // namespace wavecom_q24_gsm

namespace wavecom_q26_gsm {

CWavecomQ26GSM::CWavecomQ26GSM() : CCellModule(kQ26Gsm) {}

}  // namespace wavecom_q26_gsm

}  // namespace corvel
