/*
 * Shows two receiver channels as editable controls and writes them back on OK. The first
 * activation runs Load, which reads the receiver into the member arrays, pushes them to the
 * controls with UpdateData and then enables or disables them; OnOK goes the other way. The arrays
 * and the control table share one index, and the receiver's channel number is that index plus one.
 * The ionospheric lists have no value member: they are filled and read directly. Until m_bLoaded
 * is set, OnOK writes nothing.
 */
#include "tessanlib/satellites/Satellites_SBAS_LegacyPP.h"

#include <qwl/screen.h>
#include <qwl/waitcursor.h>

#include "tessanlib/satellites/SatelliteCombos.h"
#include "tessanlib/satellites/SatellitesResources.h"

namespace {

using namespace tessanlib::satellites;

constexpr unsigned kSatellitesSBASLegacyPPMateFactor = 5;
constexpr wchar_t kSatellitesSBASLegacyPPSource[] = L"Satellites_SBAS_LegacyPP";
// These limits serve both the range checks in DoDataExchange and the up-down controls, so the
// arrows cannot reach a number that OK would refuse.
constexpr int kFirstPrn = 120, kLastPrn = 138;
constexpr int kFirstGps = 1, kLastGps = 32;
constexpr int kLastMessageType = 99;

const quilmet::CContextHelpRegistar kSatellitesSBASLegacyPPHelp(typeid(CSatellites_SBAS_LegacyPP));

qwl::UINT SatellitesSBASLegacyPPTemplate() {
  EnsureSatellitesResources();
  return IDD_SBAS_LEGACY;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CSatellites_SBAS_LegacyPP, CTessanPropertyPage)
m.Control(qwl::BN_CLICKED, SbasChannelControls()[0].channel, &CSatellites_SBAS_LegacyPP::OnChannel1Clicked);
m.Control(qwl::BN_CLICKED, SbasChannelControls()[1].channel, &CSatellites_SBAS_LegacyPP::OnChannel2Clicked);
QWL_END_MESSAGE_MAP()

CSatellites_SBAS_LegacyPP::CSatellites_SBAS_LegacyPP(ReceiverPtr receiver)
    : CTessanPropertyPage(std::move(receiver), SatellitesSBASLegacyPPTemplate(), IDD_SBAS_LEGACY_WIDE) {
  // In landscape the message-type field shares its row with the iono list, which takes the growth.
  const double instead0Grow = pellard::IsWideScreen() ? 0 : 1;
  // The four figures are shares of the page's growth, for left, top, width and height. If the page
  // gains 100 in width, the PRN field widens by 50 and its up-down control moves by 50; the GPS
  // field moves by 50 and widens by 50, so its up-down control moves by the full 100.
  for (const SBAS_CHANNEL_CONTROLS& c : SbasChannelControls()) {
    AddControl(c.group, 0, 0, 1, 0);
    AddControl(c.iono, 0, 0, 1, 0);
    AddControl(c.prn, 0, 0, 0.5, 0);
    AddControl(c.gpsLabel, 0.5, 0, 0, 0);
    AddControl(c.gps, 0.5, 0, 0.5, 0);
    AddControl(c.instead0, 0, 0, instead0Grow, 0);
    // Each up-down control stays at its field's right end.
    AddControl(c.prnSpin, 0.5, 0, 0, 0);
    AddControl(c.gpsSpin, 1, 0, 0, 0);
    AddControl(c.instead0Spin, instead0Grow, 0, 0, 0);
  }
  // The landscape template is made for the lower page itself: nothing moves down or up there.
  AddControl(IDC_SBAS_TRUE_NUMBERS, 0, pellard::IsWideScreen() ? 0 : 1, 1, 0);
}

void CSatellites_SBAS_LegacyPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  for (std::size_t i = 0; i < kChannels; ++i) {
    const SBAS_CHANNEL_CONTROLS& c = SbasChannelControls()[i];
    qwl::DDX_Check(pDX, c.channel, m_bChannel[i]);
    DDX_Text(pDX, c.prn, m_nPrn[i]);
    // The range is checked for a channel that is off as well, so its disabled fields must still
    // hold legal numbers; a PRN of 0 would make UpdateData fail and OnOK return without writing.
    qwl::DDV_MinMaxInt(pDX, m_nPrn[i], kFirstPrn, kLastPrn);
    DDX_Text(pDX, c.gps, m_nGpsNumber[i]);
    qwl::DDV_MinMaxInt(pDX, m_nGpsNumber[i], kFirstGps, kLastGps);
    qwl::DDX_Control(pDX, c.instead0, m_editInstead0[i]);
    DDX_Text(pDX, c.instead0, m_nInstead0[i]);
    qwl::DDV_MinMaxInt(pDX, m_nInstead0[i], 0, kLastMessageType);
    qwl::DDX_Control(pDX, c.prnSpin, m_spinPrn[i]);
    qwl::DDX_Control(pDX, c.gpsSpin, m_spinGpsNumber[i]);
    qwl::DDX_Control(pDX, c.instead0Spin, m_spinInstead0[i]);
    qwl::DDX_Control(pDX, c.iono, m_comboIono[i]);
  }
  qwl::DDX_Check(pDX, IDC_SBAS_TRUE_NUMBERS, m_bTrueNumbers);
}

qwl::BOOL CSatellites_SBAS_LegacyPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  for (std::size_t i = 0; i < kChannels; ++i) {
    m_spinPrn[i].SetRange32(kFirstPrn, kLastPrn);
    m_spinGpsNumber[i].SetRange32(kFirstGps, kLastGps);
    m_spinInstead0[i].SetRange32(0, kLastMessageType);
  }
  return qwl::TRUE;
}

void CSatellites_SBAS_LegacyPP::OnChannelClicked() {
  // EnableChannelControls goes by m_bChannel and not by the check boxes, so the boxes are read
  // into it first.
  UpdateData(qwl::TRUE);
  EnableChannelControls();
}

void CSatellites_SBAS_LegacyPP::EnableChannelControls() {
  for (std::size_t i = 0; i < kChannels; ++i) {
    const SBAS_CHANNEL_CONTROLS& c = SbasChannelControls()[i];
    for (const int id : {c.prn, c.prnSpin, c.gps, c.gpsSpin, c.instead0, c.instead0Spin, c.iono}) {
      if (qwl::Window* control = GetDlgItem(id))
        control->EnableWindow(m_bChannel[i] ? qwl::TRUE : qwl::FALSE);
    }
  }
}

qwl::BOOL CSatellites_SBAS_LegacyPP::OnSetActive() {
  const qwl::BOOL active = CTessanPropertyPage::OnSetActive();
  // Later activations skip the read, which would overwrite edits not yet written.
  if (!m_bLoaded) Load();
  return active;
}

void CSatellites_SBAS_LegacyPP::Load() {
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, 0, kSatellitesSBASLegacyPPMateFactor);
    for (std::size_t i = 0; i < kChannels; ++i) {
      const int channel = static_cast<int>(i) + 1;
      std::uint8_t prn = 0, gps = 0;
      mate.GetSbasSatellite(channel, prn, gps);
      m_nInstead0[i] = mate.GetSbasInstead0(channel);
      FillIonoCorrectionsCombo(m_comboIono[i], mate.GetSbasIono(channel));
      // A channel that is off shows the first PRN and GPS number, ready to be switched on.
      m_bChannel[i] = prn != 0;
      // PRN 0 from the receiver means off. It shows as 120 with GPS number 1 and the box clear,
      // values that also pass the range checks on OK; PRN 131 with GPS 7 shows as read.
      m_nPrn[i] = prn != 0 ? prn : kFirstPrn;
      m_nGpsNumber[i] = prn != 0 ? gps : kFirstGps;
    }
    m_bTrueNumbers = mate.GetWaasTruePrnNumbers();
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kSatellitesSBASLegacyPPSource, __LINE__);
    EndWindow(qwl::IDCANCEL);
  }
  UpdateData(qwl::FALSE);
  EnableChannelControls();
  m_bLoaded = true;
}

void CSatellites_SBAS_LegacyPP::OnOK() {
  if (!m_bLoaded || !UpdateData(qwl::TRUE)) return;
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, 0, kSatellitesSBASLegacyPPMateFactor);
    for (std::size_t i = 0; i < kChannels; ++i) {
      const int channel = static_cast<int>(i) + 1;
      if (m_bChannel[i]) {
        // The masks lose nothing, since UpdateData has already held the PRN to 120..138 and the
        // GPS number to 1..32.
        mate.SetSbasSatellite(channel, m_nPrn[i] & 0xFF, m_nGpsNumber[i] & 0xFF);
      } else {
        mate.SetSbasSatellite(channel, 0, 0);
      }
      // The message type and the corrections are sent for a channel that is off too, from its
      // disabled controls.
      mate.SetSbasInstead0(channel, static_cast<std::uint8_t>(m_nInstead0[i]));
      mate.SetSbasIono(channel, GetIonoCorrectionsFromCombo(m_comboIono[i]));
    }
    mate.SetWaasTruePrnNumbers(m_bTrueNumbers != 0);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kSatellitesSBASLegacyPPSource, __LINE__);
    return;
  }
  CTessanPropertyPage::OnOK();
}
