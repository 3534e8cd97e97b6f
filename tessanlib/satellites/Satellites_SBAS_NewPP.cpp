/*
 * Adds the message-type field and the ionospheric list of one SBAS channel to the shared
 * satellite-set page. LoadMore and WriteMore work on a receiver connection passed in by their
 * caller and handle no errors themselves, so an exception goes up to that caller. The number
 * travels through m_nInstead0, the list's choice straight from the control.
 */
#include "tessanlib/satellites/Satellites_SBAS_NewPP.h"

#include <qwl/screen.h>

#include "tessanlib/satellites/SatelliteCombos.h"
#include "tessanlib/satellites/SatellitesResources.h"

namespace {

using namespace tessanlib::satellites;

const quilmet::CContextHelpRegistar kSatellitesSBASNewPPHelp(typeid(CSatellites_SBAS_NewPP));

constexpr int kChannel = 1;

}  // namespace

CSatellites_SBAS_NewPP::CSatellites_SBAS_NewPP(ReceiverPtr receiver)
    : CSatelliteSetPage(std::move(receiver), SbasNewPage()) {
  // If the page gains 100 in width, the tracked list widens by 50, and the used list moves by 50
  // and widens by 50.
  if (pellard::IsWideScreen()) {
    // The landscape template puts the two lists side by side.
    for (const int id : {IDC_TRACK_GROUP, IDC_TRACK_LIST}) AddControl(id, 0, 0, 0.5, 1);
    for (const int id : {IDC_USE_GROUP, IDC_USE_LIST}) AddControl(id, 0.5, 0, 0.5, 1);
  }
  AddControl(IDC_SBAS_GROUP, 0, 1, 1, 0);
  if (pellard::IsWideScreen()) {
    // The labels take the left half of the width gained, the fields the right half.
    for (const int id : {IDC_SBAS_INSTEAD0, IDC_SBAS_IONO}) AddControl(id, 0.5, 1, 0.5, 0);
    for (const int id : {IDC_SBAS_INSTEAD0_LABEL, IDC_SBAS_IONO_LABEL}) AddControl(id, 0, 1, 0.5, 0);
  } else {
    for (const int id : {IDC_SBAS_INSTEAD0, IDC_SBAS_IONO}) AddControl(id, 0, 1, 1, 0);
    for (const int id : {IDC_SBAS_INSTEAD0_LABEL, IDC_SBAS_IONO_LABEL}) AddControl(id, 0, 1, 0, 0);
  }
  // The up-down control stays at its field's right end.
  AddControl(IDC_SBAS_INSTEAD0_SPIN, 1, 1, 0, 0);
}

void CSatellites_SBAS_NewPP::DoDataExchange(qwl::DataExchange* pDX) {
  CSatelliteSetPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_SBAS_INSTEAD0, m_editInstead0);
  DDX_Text(pDX, IDC_SBAS_INSTEAD0, m_nInstead0);
  qwl::DDV_MinMaxInt(pDX, m_nInstead0, 0, 99);
  qwl::DDX_Control(pDX, IDC_SBAS_IONO, m_comboIono);
  qwl::DDX_Control(pDX, IDC_SBAS_INSTEAD0_SPIN, m_spinInstead0);
}

qwl::BOOL CSatellites_SBAS_NewPP::OnInitDialog() {
  CSatelliteSetPage::OnInitDialog();
  m_spinInstead0.SetRange32(0, 99);
  return qwl::TRUE;
}

// Fills the list at once but only sets the number's member; an UpdateData(FALSE) has to follow
// before the edit shows it.
void CSatellites_SBAS_NewPP::LoadMore(corvel::CZqvReceiverMate& mate) {
  m_nInstead0 = mate.GetSbasInstead0(kChannel);
  FillIonoCorrectionsCombo(m_comboIono, mate.GetSbasIono(kChannel));
}

void CSatellites_SBAS_NewPP::WriteMore(corvel::CZqvReceiverMate& mate) {
  // Needs an UpdateData(TRUE) beforehand; its check for 0..99 also makes the narrowing to eight
  // bits lossless.
  mate.SetSbasInstead0(kChannel, static_cast<std::uint8_t>(m_nInstead0));
  mate.SetSbasIono(kChannel, GetIonoCorrectionsFromCombo(m_comboIono));
}
