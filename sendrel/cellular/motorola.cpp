/*
 * Describes each Motorola module as a constant table row and hands that row to the shared module
 * base, which leaves only two behaviours to be coded here. The activation talks to the modem line
 * by line in two timed phases and ends in a result text or an exception. The coverage value first
 * reads its number as an ordinary parameter does, then replaces it with words.
 */
#include "sendrel/cellular/motorola.h"

#include <cwchar>

#include "pellard/clock.h"
#include "pellard/exception.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/modem/modemstream.h"

namespace corvel {

namespace {

constexpr const wchar_t* kMotorolaUnit = L"MotorolaC24";
using cell::Plain;

constexpr std::uint32_t kRatesC24 = 1468416;   // 9600 to 230400
constexpr std::uint32_t kRatesGH24 = 3565568;  // 9600 to 460800

constexpr const wchar_t* kC24Radios[] = {L"ArWest|AW401", L"Orvanta|Soren2", L"Orvanta|Tolvan+"};
constexpr const wchar_t* kGH24Radios[] = {L"Satel|SATELLINE-3AS", L"ArWest|AW401", L"Orvanta|Soren2",
                                          L"Orvanta|Tolvan+"};

constexpr CellParamRow kC24Ids[] = {
    Plain(L"Manufacturer", L"CGMI", false), Plain(L"Model", L"CGMM", false), Plain(L"Firmware Version", L"CGMR", false),
    Plain(L"MEID/ESN", L"GSN", false),      Plain(L"IMSI", L"CIMI", false),
};
// The G24 and H24 ask for every identity value with "?".
constexpr CellParamRow kGH24Ids[] = {
    Plain(L"Manufacturer", L"CGMI", true), Plain(L"Model", L"CGMM", true), Plain(L"Firmware Version", L"CGMR", true),
    Plain(L"IMEI", L"CGSN", true),         Plain(L"IMSI", L"CIMI", true),  Plain(L"Authentication", L"CPIN", true),
};
// Needs its own maker because the plain reader would show the bare digit. Only the G24 row takes
// this table; the H24 passes an empty one in its place.
constexpr CellParamRow kGprs[] = {
    {L"GPRS", L"CGPRS", true, nullptr, nullptr, &CCellParameter::Make<motorola_g24::CGPRS>}};

constexpr CellCommandMaker kC24Commands[] = {&motorola_c24::CActivateVerizonCmd::Make};

// The row stores spans, not copies, so the arrays passed in must outlive it; those above have
// static storage.
constexpr CellModuleRow Motorola(const wchar_t* id, const wchar_t* model, const char* text, CellIdentify rule,
                                 std::uint32_t rates, std::span<const wchar_t* const> radios,
                                 std::span<const CellParamRow> ids, std::span<const CellParamRow> network,
                                 std::span<const CellParamRow> more, std::span<const CellCommandMaker> commands) {
  return {id,     L"Motorola", model,         "ATI7\r\n",        rates,      0,       cell::kExt,
          radios, {rule, text, {nullptr, nullptr}, nullptr, nullptr}, false, {ids, network, more}, commands};
}

// The C24 differs from its siblings in the identify rule, in an expected text that includes the
// line end, and in reading only the signal table instead of the network one.
constexpr CellModuleRow kC24 = Motorola(L"Motorola|C24", L"C24", "C24 OEM Module\r\n", CellIdentify::ContainsThenOk,
                                        kRatesC24, kC24Radios, kC24Ids, cell::kSignal, {}, kC24Commands);
constexpr CellModuleRow kG24 = Motorola(L"Motorola|G24", L"G24", "G24 OEM Module", CellIdentify::Contains, kRatesGH24,
                                        kGH24Radios, kGH24Ids, cell::kNetwork, kGprs, cell::kSimCommands);
constexpr CellModuleRow kH24 = Motorola(L"Motorola|H24", L"H24", "H24 OEM Module", CellIdentify::Contains, kRatesGH24,
                                        kGH24Radios, kGH24Ids, cell::kNetwork, {}, cell::kSimCommands);

std::uint64_t MotorolaNow() { return pellard::GetClock()->NowMs(); }

// One line, or what came when the second ran out.
pellard::ustring MotorolaLine(CModemStream& stream) {
  pellard::ustring line;
  pellard::ustring matched;
  // The return value is ignored on purpose: a timeout gives an empty or partial line, which the
  // callers treat like any unrelated line until their own window ends.
  stream.ReadUntil(line, matched, L"\r\n", motorola_c24::CActivateVerizonCmd::kLineMs, false);
  return line;
}

[[noreturn]] void MotorolaRefused(const wchar_t* command) {
  throw pellard::CCommException(PELLARD_HERE, kMotorolaUnit, command, L"ERROR", L"Modem");
}

// 1460 is the Windows code ERROR_TIMEOUT.
[[noreturn]] void TimedOut(const wchar_t* what) { throw pellard::CWinException(PELLARD_HERE, kMotorolaUnit, 1460, what); }

}  // namespace

namespace motorola_c24 {

CMotorolaC24::CMotorolaC24() : CCellModule(kC24) {}

std::shared_ptr<IPropertySet> CActivateVerizonCmd::ExecuteOnModem(const std::shared_ptr<IPropertySet>&, CModem& modem,
                                                                  int* reboot) {
  // Set before anything can throw, so the caller has a defined value on failure too.
  if (reboot) *reboot = 0;
  const auto stream = CellStream(modem);
  const std::uint64_t t1 = MotorolaNow();
  stream->WriteLine(L"AT+MOTAIND=1");
  for (;;) {
    // The clock is looked at only after a line has been judged, so an "OK" in the last read still
    // counts and the wait can overrun the window by about one line time: a read begun at 59.9 s
    // may end at 60.9 s.
    const pellard::ustring line = MotorolaLine(*stream);
    if (line.find(L"ERROR") != pellard::ustring::npos) MotorolaRefused(L"AT+MOTAIND=1");
    if (line.find(L"OK") != pellard::ustring::npos) break;
    // Without the module's consent the programming call is never made.
    if (MotorolaNow() - t1 > kWindowMs) TimedOut(L"no answer to AT+MOTAIND=1");
  }
  // The second phase gets a full window of its own, whatever the first one used.
  const std::uint64_t t2 = MotorolaNow();
  stream->WriteLine(L"ATD*22899;");
  for (;;) {
    const pellard::ustring line = MotorolaLine(*stream);
    if (line.find(L"ERROR") != pellard::ustring::npos) MotorolaRefused(L"ATD*22899;");
    const std::size_t at = line.find(L"+MOTAIND");
    if (at != pellard::ustring::npos) {
      // Skips the 8 characters of "+MOTAIND": from "+MOTAIND: 6" the rest ": 6" is trimmed to "6".
      // Text without a leading number reads as 0 and the loop goes on.
      pellard::ustring value(line.substr(at + 8));
      value.trim(L" :\"");
      const long n = std::wcstol(value.c_str(), nullptr, 10);
      if (n == 6) return CellResult(L"Programming Successful");
      // A failed activation is a normal result, not an exception; exceptions are kept for a
      // refused command and for silence.
      if (n == 7) return CellResult(L"Programming Unsuccessful");
    }
    if (MotorolaNow() - t2 > kWindowMs) TimedOut(L"no end of the activation");
  }
}

}  // namespace motorola_c24

namespace motorola_g24 {

CMotorolaG24::CMotorolaG24() : CCellModule(kG24) {}

void CGPRS::ReadFromModem(CModemStream& stream) {
  ReadValue(stream);
  const pellard::ustring text = ValueText();
  // Anything but a number stays as ReadValue left it, so an empty answer is not shown as "No GPRS
  // coverage".
  if (text.empty() || !pellard::ustring::isnumber(text)) return;
  const long n = std::wcstol(text.c_str(), nullptr, 10);
  SetValueForced(pellard::Variant(n == 1 ? L"GPRS coverage" : n == 2 ? L"EDGE coverage" : L"No GPRS coverage"));
}

}  // namespace motorola_g24

namespace motorola_h24 {

CMotorolaH24::CMotorolaH24() : CCellModule(kH24) {}

}  // namespace motorola_h24

}  // namespace corvel
