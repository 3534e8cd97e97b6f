/*
 * Sets the positioning mode, the DION mode and the enabled solutions, and keeps the first two from
 * being combined in ways the receiver does not offer. The first activation reads the receiver;
 * after that a click on a mode adjusts the DION buttons and a click on a DION button adjusts the
 * mode buttons. The updating methods fetch the controls into the members first, so a value changed
 * in code has to be shown before one of them is called.
 */
#include "tessanlib/tracking/TrackingPositioning_GeneralPP.h"

#include <qwl/ddx.h>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/tracking/TrackingResources.h"

namespace {
using namespace tessanlib::tracking;
using corvel::zqv::DIONMode::EDIONMode;
using corvel::zqv::PosComputationMode::EPosComputationMode;

constexpr wchar_t kTrackingPositioningGeneralPPSource[] = L"TrackingPositioning_GeneralPP";
const quilmet::CContextHelpRegistar kTrackingPositioningGeneralPPHelp(typeid(CTrackingPositioning_GeneralPP));

// HD2 base mode came with this firmware.
const corvel::zqv::FW_VERSION kHd2BaseFirmware{4, 6, 0, 0};

bool IsRtkMode(int mode) {
  return mode == EPosComputationMode::PF || mode == EPosComputationMode::PD;
}

// The order is that of m_solutions: 0 standalone, 1 DGNSS, 2 float, 3 fixed. DoDataExchange pairs
// the two by index, so they have to keep the same length and order.
constexpr qwl::UINT kSolutionButtons[] = {IDC_GEN_SOL_SP, IDC_GEN_SOL_CD, IDC_GEN_SOL_FLOAT, IDC_GEN_SOL_FIXED};
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CTrackingPositioning_GeneralPP, CTrackingPage)
for (const qwl::UINT id : kModeButtons) m.Control(qwl::BN_CLICKED, id, &CTrackingPositioning_GeneralPP::OnModeClicked);
m.Control(qwl::BN_CLICKED, IDC_GEN_DION_OFF, &CTrackingPositioning_GeneralPP::OnOffClicked);
for (const qwl::UINT id : {IDC_GEN_DION_LOCAL, IDC_GEN_DION_SMOOTH, IDC_GEN_DION_HD2})
  m.Control(qwl::BN_CLICKED, id, &CTrackingPositioning_GeneralPP::UpdateModeButtons);
QWL_END_MESSAGE_MAP()

CTrackingPositioning_GeneralPP::CTrackingPositioning_GeneralPP(ReceiverPtr receiver)
    : CTrackingPage((EnsureTrackingResources(), std::move(receiver)), IDD_TP_GENERAL) {
  AddControl(IDC_GEN_MODE_GROUP, 0, 0, 0.5, 0);
  AddControl(IDC_GEN_DION_GROUP, 0.5, 0, 0.5, 0);
  for (const qwl::UINT id : kModeButtons) AddControl(int(id), 0, 0, 0.5, 0);
  for (const qwl::UINT id : kDionButtons) AddControl(int(id), 0.5, 0, 0.5, 0);
  AddControl(IDC_GEN_SOLUTIONS_GROUP, 0, 0, 1, 0);
  // The solutions stand in two columns, as the groups above: each column takes half the growth.
  for (const qwl::UINT id : {IDC_GEN_SOL_SP, IDC_GEN_SOL_CD}) AddControl(int(id), 0, 0, 0.5, 0);
  for (const qwl::UINT id : {IDC_GEN_SOL_FLOAT, IDC_GEN_SOL_FIXED}) AddControl(int(id), 0.5, 0, 0.5, 0);
}

qwl::BOOL CTrackingPositioning_GeneralPP::OnInitDialog() {
  CTrackingPage::OnInitDialog();
  m_mode = EPosComputationMode::SP;
  m_solutions.fill(0);
  // Clearing m_readDone makes the next activation read the receiver; the other flags stay false
  // until that reading sets them.
  m_readDone = m_dionPresent = m_hd2BaseAllowed = m_rtkDion = false;
  return qwl::TRUE;
}

void CTrackingPositioning_GeneralPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTrackingPage::DoDataExchange(pDX);
  // The radio index is used directly as the enum value, here and for the DION mode: Read stores
  // the value and OnOK casts it back. The buttons therefore have to stand in the order of the enum
  // values.
  qwl::DDX_Radio(pDX, IDC_GEN_MODE_SP, m_mode);
  qwl::DDX_Radio(pDX, IDC_GEN_DION_OFF, m_dionMode);
  for (std::size_t i = 0; i < m_solutions.size(); ++i) qwl::DDX_Check(pDX, int(kSolutionButtons[i]), m_solutions[i]);
}

void CTrackingPositioning_GeneralPP::Read(corvel::CZqvReceiverMate& mate) {
  // A newer firmware's mode is no button of ours: none is checked.
  const pellard::ustring mode = mate.GetValueText(corvel::mate::P::PosModeCur);
  const corvel::zqv::VALUE_ENTRY* row =
      corvel::zqv::ReceiverEnumTraits<EPosComputationMode>::Table().FindByText(mode);
  m_mode = row ? row->value : -1;
  m_dionMode = -1;
  // A refusal hides the DION function; a receiver that stops answering ends the page here.
  m_dionPresent = IfPresent([&] { m_dionMode = mate.GetDionMode(); });
  if (!m_dionPresent) {
    EnableDlgItem(IDC_GEN_DION_GROUP, false);
    for (const qwl::UINT id : kDionButtons) EnableDlgItem(int(id), false);
  }
  if (m_dionMode == EDIONMode::HD2) {
    m_hd2BaseAllowed = true;
  } else {
    m_hd2BaseAllowed = !(mate.GetFirmwareVersion() < kHd2BaseFirmware);
    if (!m_hd2BaseAllowed) EnableDlgItem(IDC_GEN_DION_HD2, false);
  }
  // A refused query leaves this false, which is treated as no DION together with an RTK mode.
  m_rtkDion = false;
  CTrackingPage::IfPresent([&] { m_rtkDion = mate.GetRtkDion(); });
  m_solutions[0] = mate.GetStandaloneEnabled() ? 1 : 0;
  m_solutions[1] = mate.GetDgnssEnabled() ? 1 : 0;
  // These two are not read from the receiver; they start checked and let the Float and Fixed modes
  // be enabled in UpdateModeButtons.
  m_solutions[2] = m_solutions[3] = 1;
}

qwl::BOOL CTrackingPositioning_GeneralPP::OnSetActive() {
  const qwl::BOOL active = CTrackingPage::OnSetActive();
  if (!m_readDone) {
    const bool read = WithMate(kTrackingPositioningGeneralPPSource, kLineRead, EOnFailure::Stay, [this](auto& mate) { Read(mate); });
    // The values just read must reach the controls first, since both calls below start by fetching
    // the controls and would otherwise replace them with the old state.
    UpdateData(qwl::FALSE);
    UpdateDionButtons();
    UpdateModeButtons();
    // Set even after a failed reading, so that another activation does not repeat it while the
    // page is being ended.
    m_readDone = true;
    if (!read) EndWindow(qwl::IDCANCEL);
  }
  return active;
}

void CTrackingPositioning_GeneralPP::UpdateDionButtons() {
  UpdateData(qwl::TRUE);
  // Without DION the buttons stay disabled as Read left them.
  if (!m_dionPresent) return;
  const bool rtk = IsRtkMode(m_mode);
  EnableDlgItem(IDC_GEN_DION_LOCAL, !rtk);
  // In an RTK mode Smooth is the one base mode that can stay, and only with m_rtkDion; Local and
  // HD2 are disabled. Off is not touched.
  EnableDlgItem(IDC_GEN_DION_SMOOTH, !rtk || m_rtkDion);
  EnableDlgItem(IDC_GEN_DION_HD2, !rtk && m_hd2BaseAllowed);
  UpdateData(qwl::FALSE);
}

void CTrackingPositioning_GeneralPP::UpdateModeButtons() {
  UpdateData(qwl::TRUE);
  bool others = true;
  bool rtk = true;
  if (m_dionPresent) {
    others = m_dionMode != EDIONMode::LOCAL;
    // The RTK modes need DION off, or Smooth on a receiver that can do both. With HD2 selected,
    // for example, rtk is false while others stays true.
    rtk = m_dionMode == EDIONMode::OFF || (m_dionMode == EDIONMode::SMOOTH && m_rtkDion);
  }
  for (const qwl::UINT id : {IDC_GEN_MODE_SP, IDC_GEN_MODE_CD, IDC_GEN_MODE_PPP, IDC_GEN_MODE_AEROLANE})
    EnableDlgItem(int(id), others);
  EnableDlgItem(IDC_GEN_MODE_FLOAT, rtk && m_solutions[2]);
  EnableDlgItem(IDC_GEN_MODE_FIXED, rtk && m_solutions[3]);
}

void CTrackingPositioning_GeneralPP::OnModeClicked() {
  UpdateData(qwl::TRUE);
  // An RTK mode on a receiver that cannot combine it with DION switches DION off, so no button
  // that is about to be disabled stays checked. The result is shown before UpdateDionButtons,
  // whose fetch would undo it.
  if (IsRtkMode(m_mode) && !m_rtkDion && m_dionPresent) m_dionMode = EDIONMode::OFF;
  UpdateData(qwl::FALSE);
  UpdateDionButtons();
}

void CTrackingPositioning_GeneralPP::OnOffClicked() {
  UpdateModeButtons();
}

void CTrackingPositioning_GeneralPP::OnOK() {
  WriteOnOK(kTrackingPositioningGeneralPPSource, kLineWrite, [this](corvel::CZqvReceiverMate& mate) {
    // A mode without a button is -1 and is not written, so the receiver keeps it unless the user
    // picks another.
    if (m_mode >= 0) mate.SetPositionMode(static_cast<EPosComputationMode>(m_mode));
    // With no DION button checked the index is -1, and 0, the index of the Off button, is sent
    // instead.
    if (m_dionPresent) mate.SetDionMode(static_cast<EDIONMode>(m_dionMode < 0 ? 0 : m_dionMode));
    mate.SetStandaloneEnabled(m_solutions[0] != 0);
    mate.SetDgnssEnabled(m_solutions[1] != 0);
  });
}
