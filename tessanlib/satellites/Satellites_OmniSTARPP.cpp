/*
 * Reads the OmniSTAR engine switches and the nominal beam on the first activation and writes them
 * back on OK. The check boxes and the beam text travel through UpdateData, while frequency and
 * symbol rate are members handed to the selection dialog by address; UpdateNominalText turns them
 * into the displayed text. m_bHasHpEngine, settled during reading, governs the HP writes, and
 * m_bLoaded keeps an unread page from sending anything.
 */
#include "tessanlib/satellites/Satellites_OmniSTARPP.h"

#include <qwl/screen.h>

#include <qwl/waitcursor.h>

#include "tessanlib/omnistar.h"
#include "tessanlib/satellites/OmniSTARInfoDlg.h"
#include "tessanlib/satellites/SatelliteCombos.h"
#include "tessanlib/satellites/SatellitesResources.h"
#include "tessanlib/satellites/SelectOmniSTARSatelliteDlg.h"

namespace {

using namespace tessanlib::satellites;
namespace P = corvel::mate::P;

constexpr unsigned kSatellitesOmniSTARPPMateFactor = 5;
constexpr wchar_t kSatellitesOmniSTARPPSource[] = L"Satellites_OmniSTARPP";

const quilmet::CContextHelpRegistar kSatellitesOmniSTARPPHelp(typeid(CSatellites_OmniSTARPP));

qwl::UINT SatellitesOmniSTARPPTemplate() {
  EnsureSatellitesResources();
  return IDD_OMNISTAR;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CSatellites_OmniSTARPP, CTessanPropertyPage)
m.Control(qwl::BN_CLICKED, IDC_OMNI_SELECT, &CSatellites_OmniSTARPP::OnSelectSatellite);
m.Control(qwl::BN_CLICKED, IDC_OMNI_INFORMATION, &CSatellites_OmniSTARPP::OnInformation);
QWL_END_MESSAGE_MAP()

CSatellites_OmniSTARPP::CSatellites_OmniSTARPP(ReceiverPtr receiver)
    : CTessanPropertyPage(std::move(receiver), SatellitesOmniSTARPPTemplate(), IDD_OMNISTAR_WIDE) {
  for (const int id : {IDC_OMNI_VBS_GROUP, IDC_OMNI_VBS_ENGINE, IDC_OMNI_HP_GROUP, IDC_OMNI_NOMINAL_GROUP,
                       IDC_OMNI_NOMINAL}) {
    AddControl(id, 0, 0, 1, 0);
  }
  if (pellard::IsWideScreen()) {
    // Side by side in the landscape template.
    AddControl(IDC_OMNI_HP_ENGINE, 0, 0, 0.5, 0);
    AddControl(IDC_OMNI_WAIT_VBS, 0.5, 0, 0.5, 0);
  } else {
    for (const int id : {IDC_OMNI_HP_ENGINE, IDC_OMNI_WAIT_VBS}) AddControl(id, 0, 0, 1, 0);
  }
  AddControl(IDC_OMNI_SELECT, 1, 0, 0, 0);
  // The landscape template is made for the lower page itself: its button stays where it stands.
  AddControl(IDC_OMNI_INFORMATION, 0.5, pellard::IsWideScreen() ? 0 : 1, 0, 0);
}

void CSatellites_OmniSTARPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Check(pDX, IDC_OMNI_VBS_ENGINE, m_bVbsEngine);
  qwl::DDX_Check(pDX, IDC_OMNI_HP_ENGINE, m_bHpEngine);
  qwl::DDX_Check(pDX, IDC_OMNI_WAIT_VBS, m_bWaitVbs);
  DDX_Text(pDX, IDC_OMNI_NOMINAL, m_strNominal);
}

qwl::BOOL CSatellites_OmniSTARPP::OnSetActive() {
  CTessanPropertyPage::OnSetActive();
  if (m_bLoaded) return qwl::TRUE;
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, 0, kSatellitesOmniSTARPPMateFactor);
    m_bVbsEngine = mate.GetOmniVbsEngine();
    // The inner try keeps a failed HP read from ending the page: the three HP controls are
    // disabled and reading goes on with the beam.
    try {
      m_bHpEngine = mate.GetOmniHpEngine();
      m_bWaitVbs = mate.GetOmniHpWaitVbs();
      // Set after both reads, so a receiver that answers only the first one counts as having no HP
      // engine.
      m_bHasHpEngine = true;
    } catch (const pellard::CStdException&) {
      m_bHasHpEngine = false;
      for (const int id : {IDC_OMNI_HP_GROUP, IDC_OMNI_HP_ENGINE, IDC_OMNI_WAIT_VBS}) {
        GetDlgItem(id)->EnableWindow(qwl::FALSE);
      }
    }
    m_nominalFrequency = mate.GetOmniBeamFrequency();
    // The rate as the receiver names it: a text that is none of the five rates is kept apart, so
    // OK does not turn it into one the user never chose.
    const corvel::mate::PARAM& rate = P::OmniBeamSymbolRate;
    // Executes the read command itself to obtain the raw text, which is needed when it matches no
    // known rate.
    m_symbolRateText =
        mate.Execute(corvel::mate::ReadCommand(rate, {}), rate.cacheMode, rate.timeout, rate.flags);
    m_symbolRate = OmniSymbolRateOfText(m_symbolRateText);
    // Must precede UpdateNominalText, which begins by pulling the controls into the members and
    // would otherwise overwrite the check box values just read.
    UpdateData(qwl::FALSE);
    UpdateNominalText();
    m_bLoaded = true;
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kSatellitesOmniSTARPPSource, __LINE__);
    EndWindow(qwl::IDCANCEL);
  }
  return qwl::TRUE;
}

void CSatellites_OmniSTARPP::UpdateNominalText() {
  // Pulls the current check boxes first, because the closing UpdateData(FALSE) rewrites all
  // exchanged controls; without this, ticks not yet saved would be lost after choosing a
  // satellite.
  UpdateData(qwl::TRUE);
  // Being static, the registry is constructed on the first call and reused by later calls and page
  // instances.
  static COmniSTARRegistry registry;
  COmniSTARRegistry::Satellite satellite;
  if (m_symbolRate && registry.FindSatellite(m_nominalFrequency, *m_symbolRate, satellite)) {
    m_strNominal = pellard::ustring::format(L"%d (%ls) @ %d", satellite.frequency, satellite.name.c_str(),
                                            satellite.symbolRate);
  } else {
    // With no registry match the beam is shown without a name: frequency 1540000 and an
    // unrecognised rate text "abc" give "1540000 @ abc".
    const pellard::ustring rate =
        m_symbolRate ? corvel::zqv::COmniSymbolRateWrapper(*m_symbolRate).ToString() : m_symbolRateText;
    m_strNominal = pellard::ustring::format(L"%d @ %ls", m_nominalFrequency, rate.c_str());
  }
  UpdateData(qwl::FALSE);
}

void CSatellites_OmniSTARPP::OnSelectSatellite() {
  // Receives the addresses of the members, so a rate chosen there is the one OnOK sends; the text
  // is refreshed only after IDOK.
  CSelectOmniSTARSatelliteDlg dialog(m_pReceiver, this, &m_nominalFrequency, &m_symbolRate);
  if (dialog.DoModal() == qwl::IDOK) UpdateNominalText();
}

void CSatellites_OmniSTARPP::OnInformation() {
  COmniSTARInfoDlg dialog(m_pReceiver, this);
  dialog.DoModal();
}

void CSatellites_OmniSTARPP::OnOK() {
  if (!m_bLoaded || !UpdateData(qwl::TRUE)) return;
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, 0, kSatellitesOmniSTARPPMateFactor);
    mate.SetOmniVbsEngine(m_bVbsEngine != 0);
    if (m_bHasHpEngine) {
      mate.SetOmniHpEngine(m_bHpEngine != 0);
      mate.SetOmniHpWaitVbs(m_bWaitVbs != 0);
    }
    mate.SetOmniBeamFrequency(m_nominalFrequency);
    // The frequency is sent regardless, but an empty rate is skipped and the receiver keeps its
    // own.
    if (m_symbolRate) mate.SetOmniBeamSymbolRate(*m_symbolRate);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kSatellitesOmniSTARPPSource, __LINE__);
    // Skips the base class OnOK after a failure; writes made before the exception are not undone.
    return;
  }
  CTessanPropertyPage::OnOK();
}
