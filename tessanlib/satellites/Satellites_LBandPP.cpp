/*
 * Edits the receiver's L-band service and satellite. The first activation reads the service and
 * fills its combo, then OnServiceChanged loads the satellite list and OnSatelliteChanged shows the
 * values of the selected entry; later combo notifications enter the same chain. OnKillActive
 * checks the texts and converts them into plain members, and OnOK sends those members, so it
 * depends on OnKillActive having run. m_receiverService, m_switched and m_committed record what
 * was sent, which lets RestoreService decide whether the first service must go back.
 */
#include "tessanlib/satellites/Satellites_LBandPP.h"

#include <qwl/msgbox.h>
#include <qwl/waitcursor.h>

#include <pellard/translator.h>

#include "tessanlib/ComboItem.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/satellites/SatelliteCombos.h"
#include "tessanlib/satellites/SatellitesResources.h"

namespace {

using namespace tessanlib::satellites;
using corvel::zqv::LBandService::ELBandService;

constexpr unsigned kSatellitesLBandPPMateFactor = 5;
constexpr wchar_t kSatellitesLBandPPSource[] = L"Satellites_LBandPP";
// Both markers are negative so they cannot collide with the other item data in the satellite
// combo, which are indices into m_satellites starting at 0.
constexpr int kAuto = -1;
constexpr int kUserDefined = -2;
constexpr std::uint32_t kLowestFrequency = 1525000000;
constexpr std::uint32_t kHighestFrequency = 1560000000;

const quilmet::CContextHelpRegistar kSatellitesLBandPPHelp(typeid(CSatellites_LBandPP));

qwl::UINT SatellitesLBandPPTemplate() {
  EnsureSatellitesResources();
  return IDD_LBAND;
}

// A whole decimal number within [low, high]; digits only, nothing left over.
std::optional<std::uint32_t> Frequency(std::wstring_view text) {
  // Ten digits give at most 9999999999, which fits the 64-bit accumulator but not 32 bits; the
  // range check must therefore come before the narrowing cast. An eleven-character text is refused
  // even if the extra character is a leading zero.
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  for (const wchar_t c : text) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - L'0');
  }
  if (value < kLowestFrequency || value > kHighestFrequency) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

// Up to four hexadecimal digits; an empty text is 0.
std::optional<std::uint16_t> Hex16(std::wstring_view text) {
  // Four digits reach at most FFFF, so the final cast loses nothing. For "1aF" the value runs 1,
  // then 1 * 16 + 10 = 26, then 26 * 16 + 15 = 431.
  if (text.size() > 4) return std::nullopt;
  unsigned value = 0;
  for (const wchar_t c : text) {
    unsigned digit = 0;
    if (c >= L'0' && c <= L'9') {
      digit = static_cast<unsigned>(c - L'0');
    } else if (c >= L'a' && c <= L'f') {
      digit = static_cast<unsigned>(c - L'a' + 10);
    } else if (c >= L'A' && c <= L'F') {
      digit = static_cast<unsigned>(c - L'A' + 10);
    } else {
      return std::nullopt;
    }
    value = value * 16 + digit;
  }
  return static_cast<std::uint16_t>(value);
}

// Takes the limits as text so that decimal and hexadecimal ranges appear as the caller writes
// them; only the field name is translated.
void ShowRange(const wchar_t* what, const wchar_t* low, const wchar_t* high) {
  const pellard::ustring word = pellard::CTranslatorInstance::Ref().Xlate(what);
  qwl::AfxMessageBox(
      pellard::ustring::format(g_TessanLibApp.XLoadString(IDS_OUT_OF_RANGE).c_str(), word.c_str(), low, high),
      pellard::MB_ICONERROR);
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CSatellites_LBandPP, CTessanPropertyPage)
m.Control(qwl::CBN_SELCHANGE, IDC_LBAND_SERVICE, &CSatellites_LBandPP::OnServiceChanged);
m.Control(qwl::CBN_SELCHANGE, IDC_LBAND_SATELLITE, &CSatellites_LBandPP::OnSatelliteChanged);
QWL_END_MESSAGE_MAP()

CSatellites_LBandPP::CSatellites_LBandPP(ReceiverPtr receiver)
    : CTessanPropertyPage(std::move(receiver), SatellitesLBandPPTemplate()) {
  for (const LBAND_ROW& row : LBandRows()) AddControl(row.control, 0, 0, 1, 0);
}

void CSatellites_LBandPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_LBAND_SERVICE, m_comboService);
  qwl::DDX_Control(pDX, IDC_LBAND_SATELLITE, m_comboSatellite);
  qwl::DDX_Control(pDX, IDC_LBAND_FREQUENCY, m_editFrequency);
  qwl::DDX_Control(pDX, IDC_LBAND_SYMBOL_RATE, m_comboSymbolRate);
  qwl::DDX_Control(pDX, IDC_LBAND_SERVICE_ID, m_editServiceId);
  qwl::DDX_Control(pDX, IDC_LBAND_SCRAMBLER, m_editScrambler);
  DDX_Text(pDX, IDC_LBAND_FREQUENCY, m_strFrequency);
  DDX_Text(pDX, IDC_LBAND_SERVICE_ID, m_strServiceId);
  DDX_Text(pDX, IDC_LBAND_SCRAMBLER, m_strScrambler);
}

qwl::BOOL CSatellites_LBandPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  // The same four-character limit as in Hex16, applied while typing.
  m_editServiceId.LimitText(4);
  m_editScrambler.LimitText(4);
  m_bLoaded = false;
  m_bHasOmniHp = false;
  return qwl::TRUE;
}

void CSatellites_LBandPP::Report(const pellard::CStdException& e, int line) {
  e.ReportError(m_hWnd, pellard::MB_ICONERROR, kSatellitesLBandPPSource, line);
}

qwl::BOOL CSatellites_LBandPP::OnSetActive() {
  CTessanPropertyPage::OnSetActive();
  if (m_bLoaded) return qwl::TRUE;
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, 0, kSatellitesLBandPPMateFactor);
    // Decides two things: whether OMNI stays in the service combo, and whether OnOK sends the HP
    // engine switch.
    m_bHasOmniHp = mate.IsParameterPresent(L"omni/hp");
    m_initialService = mate.PrintLbandService();
    m_receiverService = m_initialService;
    FillLBandServiceCombo(m_comboService, *m_initialService);
    if (!m_bHasOmniHp) {
      for (int i = 0; i < m_comboService.GetCount(); ++i) {
        if (m_comboService.GetItemData(i) != corvel::zqv::LBandService::OMNI) continue;
        const bool selected = m_comboService.GetCurSel() == i;
        m_comboService.DeleteString(i);
        // Deleting the selected entry leaves no valid choice, so the selection is cleared
        // explicitly. The loop then stops, since the deletion has shifted the following indices.
        if (selected) m_comboService.SetCurSel(-1);
        break;
      }
    }
  } catch (const pellard::CStdException& e) {
    Report(e, __LINE__);
    EndWindow(qwl::IDCANCEL);
    return qwl::TRUE;
  }
  // Called directly because filling a combo or setting its selection from code raises no
  // CBN_SELCHANGE. It also fills the satellite fields through OnSatelliteChanged.
  OnServiceChanged();
  // Not reached when reading the service failed, so m_bLoaded stays false and OnOK sends nothing.
  m_bLoaded = true;
  return qwl::TRUE;
}

void CSatellites_LBandPP::OnServiceChanged() {
  const ELBandService service = GetLBandServiceFromCombo(m_comboService);
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, 0, kSatellitesLBandPPMateFactor);
    m_comboSatellite.ResetContent();
    m_comboSatellite.EnableWindow(service != corvel::zqv::LBandService::NONE ? qwl::TRUE : qwl::FALSE);
    // Choosing NONE sends nothing here: the satellite combo stays empty and disabled, and the
    // service itself is written in OnOK.
    if (service != corvel::zqv::LBandService::NONE) {
      // The receiver's list of satellites follows its service: a service other than the one it
      // has is sent at once; the first showing sends nothing.
      if (service != m_receiverService) {
        mate.SetLbandService(service);
        // Follows the write, so a throwing SetLbandService leaves the remembered service
        // unchanged.
        m_receiverService = service;
        // Going back to the first service does not clear the flag: after first, other, first it is
        // still true, and RestoreService then finds the receiver already on the first service and
        // sends nothing.
        if (m_initialService && service != *m_initialService) m_switched = true;
      }
      const pellard::ustring current = mate.GetLbandSat();
      mate.GetLBandSatellites(m_satellites);
      std::vector<CComboItem> items = {{kAuto, nullptr, IDS_LBAND_AUTO},
                                       {kUserDefined, nullptr, IDS_LBAND_USER}};
      // User-defined is the starting assumption, so a satellite name that is neither "auto" nor in
      // the list ends up there.
      int selection = kUserDefined;
      if (pellard::CompareNoCase(current, L"auto") == 0) selection = kAuto;
      for (std::size_t i = 0; i < m_satellites.size(); ++i) {
        // The item data is the index into m_satellites, so the vector and the combo must be
        // refilled together.
        items.emplace_back(static_cast<int>(i), m_satellites[i].name, true);
        if (pellard::CompareNoCase(current, m_satellites[i].name) == 0) selection = static_cast<int>(i);
      }
      FillComboFromItems(m_comboSatellite, items.data(), static_cast<unsigned>(items.size()), selection);
    }
  } catch (const pellard::CStdException& e) {
    Report(e, __LINE__);
    EndWindow(qwl::IDCANCEL);
  }
  OnSatelliteChanged();
}

void CSatellites_LBandPP::OnSatelliteChanged() {
  // Automatic selection matches neither branch below, so its fields stay blank and read-only.
  const int selection = GetComboSelectedItemData(m_comboSatellite, kAuto);
  bool editable = false;
  m_strFrequency.clear();
  m_strServiceId.clear();
  m_strScrambler.clear();
  m_comboSymbolRate.ResetContent();
  if (selection == kUserDefined) {
    try {
      qwl::CWaitCursor wait;
      corvel::CZqvReceiverMate mate(m_pReceiver, 0, kSatellitesLBandPPMateFactor);
      m_strFrequency =
          pellard::ustring::format(L"%u", static_cast<std::uint32_t>(mate.GetLbandUserSatFreq()));
      m_strServiceId =
          pellard::ustring::format(L"%X", static_cast<unsigned>(mate.GetLbandUserSatServiceId()));
      m_strScrambler =
          pellard::ustring::format(L"%X", static_cast<unsigned>(mate.GetLbandUserSatScrambler()));
      FillSymbolRateCombo(m_comboSymbolRate, mate.GetLbandUserSatSymbolRate());
    } catch (const pellard::CStdException& e) {
      Report(e, __LINE__);
      EndWindow(qwl::IDCANCEL);
    }
    editable = true;
  } else if (selection >= 0 && static_cast<std::size_t>(selection) < m_satellites.size()) {
    // Values from the receiver's own list are shown for information; only the user-defined entry
    // makes the fields editable.
    const auto& sat = m_satellites[static_cast<std::size_t>(selection)];
    m_strFrequency = pellard::ustring::format(L"%u", sat.frequency);
    m_strServiceId = pellard::ustring::format(L"%X", static_cast<unsigned>(sat.serviceId));
    m_strScrambler = pellard::ustring::format(L"%X", static_cast<unsigned>(sat.scrambler));
    FillSymbolRateCombo(m_comboSymbolRate, sat.symbolRate);
  }
  for (quilmet::CSipEdit* edit : {&m_editFrequency, &m_editServiceId, &m_editScrambler}) {
    edit->SetReadOnly(editable ? qwl::FALSE : qwl::TRUE);
  }
  m_comboSymbolRate.EnableWindow(editable ? qwl::TRUE : qwl::FALSE);
  // Copies the three strings into the edits; without it the cleared or newly read values would
  // remain in the members only.
  UpdateData(qwl::FALSE);
}

qwl::BOOL CSatellites_LBandPP::OnKillActive() {
  if (!UpdateData(qwl::TRUE)) return qwl::FALSE;
  m_service = GetLBandServiceFromCombo(m_comboService);
  // Without a service OnOK sends no satellite values, so the texts need no check.
  if (m_service == corvel::zqv::LBandService::NONE) return CTessanPropertyPage::OnKillActive();
  const int selection = GetComboSelectedItemData(m_comboSatellite, kUserDefined);
  if (selection == kUserDefined) {
    // OnOK compares m_satName with this word to decide whether the user-defined values are sent.
    m_satName = L"user";
    const auto frequency = Frequency(m_strFrequency);
    if (!frequency) {
      ShowRange(L"Frequency", L"1525000000", L"1560000000");
      // Returning FALSE keeps the page active, so the user can correct the text. The checks run in
      // order and the first bad field ends them.
      return qwl::FALSE;
    }
    m_frequency = *frequency;
    m_symbolRate = GetSymbolRateFromCombo(m_comboSymbolRate);
    const auto serviceId = Hex16(m_strServiceId);
    if (!serviceId) {
      ShowRange(L"Service ID", L"0000", L"FFFF");
      return qwl::FALSE;
    }
    m_serviceId = *serviceId;
    const auto scrambler = Hex16(m_strScrambler);
    if (!scrambler) {
      ShowRange(L"Scrambler Vector", L"0000", L"FFFF");
      return qwl::FALSE;
    }
    m_scrambler = *scrambler;
  } else if (selection >= 0 && static_cast<std::size_t>(selection) < m_satellites.size()) {
    m_satName = m_satellites[static_cast<std::size_t>(selection)].name;
  } else {
    m_satName = L"auto";
  }
  return CTessanPropertyPage::OnKillActive();
}

void CSatellites_LBandPP::OnOK() {
  // A page that was not loaded holds only default values, which must not reach the receiver.
  if (!m_bLoaded) return;
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, 0, kSatellitesLBandPPMateFactor);
    // The HP engine is switched on for OMNI and off for each other service, before the service
    // itself is sent.
    if (m_bHasOmniHp) mate.SetOmniHpEngine(m_service == corvel::zqv::LBandService::OMNI);
    mate.SetLbandService(m_service);
    // Set directly after the service write: from here on RestoreService leaves the service alone,
    // even if a satellite write below throws.
    m_committed = true;
    if (m_service != corvel::zqv::LBandService::NONE) {
      mate.SetLbandSat(m_satName);
      // For "auto" or a listed satellite the name is enough; the four detail values go out only
      // for the user-defined one.
      if (pellard::CompareNoCase(m_satName, L"user") == 0) {
        mate.SetLbandUserSatFreq(static_cast<int>(m_frequency));
        if (m_symbolRate) mate.SetLbandUserSatSymbolRate(*m_symbolRate);
        mate.SetLbandUserSatServiceId(m_serviceId);
        mate.SetLbandUserSatScrambler(m_scrambler);
      }
    }
  } catch (const pellard::CStdException& e) {
    Report(e, __LINE__);
    return;
  }
  CTessanPropertyPage::OnOK();
}

void CSatellites_LBandPP::OnCancel() {
  // If the restore fails, the base class OnCancel is not called; the error has been shown by then.
  if (!RestoreService(true)) return;
  CTessanPropertyPage::OnCancel();
}

bool CSatellites_LBandPP::RestoreService(bool report) {
  if (!m_initialService || m_committed || !m_switched) return true;
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, 0, kSatellitesLBandPPMateFactor);
    // Asks the receiver instead of relying on m_receiverService, so no write is made when it
    // already holds the first service.
    if (mate.PrintLbandService() != *m_initialService) mate.SetLbandService(*m_initialService);
    m_receiverService = m_initialService;
    // Cleared only after the requests succeeded, so a failed restore can be tried again.
    m_switched = false;
  } catch (const pellard::CStdException& e) {
    if (report) Report(e, __LINE__);
    return false;
  }
  return true;
}
