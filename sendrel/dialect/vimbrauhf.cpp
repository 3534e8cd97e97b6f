#include "sendrel/dialect/vimbrauhf.h"

#include <cwchar>

#include "sendrel/dialect/uhftables.h"

namespace corvel::VIMBRA_UHF {

namespace {

constexpr std::wstring_view kVimbrauhfEnds[] = {L"OK\r\n"};
constexpr std::wstring_view kVimbrauhfReceivers[] = {L"EXT", L"WQ-7", L"Arvex Q7", L"Arvex Q5", L"PLX6"};

// "major.minor"; a part that does not parse keeps 2.0's.
void ParseVersion(const pellard::ustring& text, unsigned& major, unsigned& minor) {
  major = 2;
  minor = 0;
  if (text.empty()) return;
  const wchar_t* p = text.c_str();
  wchar_t* end = nullptr;
  const unsigned long a = std::wcstoul(p, &end, 10);
  if (end == p) return;
  major = static_cast<unsigned>(a);
  if (*end != L'.') return;
  p = end + 1;
  const unsigned long b = std::wcstoul(p, &end, 10);
  if (end != p) minor = static_cast<unsigned>(b);
}

const dialect::UhfModel kVimbrauhfModel = {
    L"Orvanta|VIMBRA_UHF",
    L"Vimbra UHF",
    L"VimbraUHF",
    {L"Modem Vimbra UHF", kVimbrauhfEnds, true, true, {}, {}},
    L"modem/uhf/",
    L"",
    L"brport0",
    L"rtscts0",
    true,
    dialect::uhf::kSatelModes,
    kVimbrauhfReceivers,
    25,
    true,
    {dialect::uhf::kProtocolsA, dialect::uhf::kModulationsA1},
    &PickTables,
    false,
};

}  // namespace

dialect::UhfTables PickTables(const pellard::ustring& firmware, const pellard::ustring& hardware) {
  pellard::ustring fw = firmware;
  fw.trim_left(L' ');
  fw.replace(L"V", L"");
  unsigned fwMajor = 0, fwMinor = 0, hwMajor = 0, hwMinor = 0;
  ParseVersion(fw, fwMajor, fwMinor);
  ParseVersion(hardware, hwMajor, hwMinor);
  if (fwMajor >= 3) return {dialect::uhf::kProtocolsB, dialect::uhf::kModulationsB};
  return {dialect::uhf::kProtocolsA, hwMajor >= 3 ? std::span<const dialect::DialectValue>(dialect::uhf::kModulationsA2)
                                                   : std::span<const dialect::DialectValue>(dialect::uhf::kModulationsA1)};
}

CVimbraModem::CVimbraModem() : CUhfRadio(kVimbrauhfModel) {}

}  // namespace corvel::VIMBRA_UHF
