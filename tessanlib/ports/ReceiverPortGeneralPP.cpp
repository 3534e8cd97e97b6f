#include "tessanlib/ports/ReceiverPortGeneralPP.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>
#include <qwl/waitcursor.h>

#include <pellard/winconst.h>

#include <cmath>

#include "tessanlib/Launchers.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/ports/PortCombos.h"
#include "tessanlib/ports/PortsResources.h"

using namespace tessanlib::ports;
using corvel::CZqvReceiverMate;
using corvel::zqv::IMode::EIMode;

namespace {
const quilmet::CContextHelpRegistar kReceiverPortGeneralPPHelp(typeid(CReceiverPortGeneralPP));

constexpr wchar_t kReceiverPortGeneralPPSource[] = L"ReceiverPortGeneralPP";
constexpr int kReceiverPortGeneralPPLineRead = 175;
constexpr int kReceiverPortGeneralPPLineWrite = 221;
constexpr int kLowestMask = -90;
constexpr int kHighestMask = 90;
constexpr double kLongestPeriod = 86400.0;

pellard::ustring ReceiverPortGeneralPPText(qwl::UINT id) { return g_TessanLibApp.XLoadString(id); }

// The low word of the selected output item: none, user defined or a set.
std::uint32_t SelectedKind(const qwl::ComboBox& combo) {
  const int item = combo.GetCurSel();
  return item < 0 ? CReceiverPortBasePP::kItemNone : static_cast<std::uint32_t>(combo.GetItemData(item)) & 0xFFFF;
}

// The input modes a port is never offered: SNP unless it has it, and the rover modes the receiver
// does not have.
void ReceiverPortGeneralPPRemoveItem(qwl::ComboBox& combo, EIMode mode) {
  for (int i = 0; i < combo.GetCount(); ++i) {
    if (static_cast<int>(combo.GetItemData(i)) != mode) continue;
    // The port's own mode when it is this one: then none is chosen, not its neighbour.
    const int selected = combo.GetCurSel();
    combo.DeleteString(i);
    if (selected == i) combo.SetCurSel(-1);
    return;
  }
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CReceiverPortGeneralPP, CReceiverPortBasePP)
m.Control(qwl::CBN_SELCHANGE, IDC_GEN_OUTPUT, &CReceiverPortGeneralPP::OnOutputModeChanged);
m.Control(qwl::BN_CLICKED, IDC_GEN_MESSAGES, &CReceiverPortGeneralPP::OnMessages);
QWL_END_MESSAGE_MAP()

CReceiverPortGeneralPP::CReceiverPortGeneralPP(ReceiverPtr receiver, corvel::zqv::EDev port, bool readOnly)
    : CReceiverPortBasePP((EnsurePortsResources(), std::move(receiver)), port, readOnly, IDD_PORT_GENERAL,
                          IDD_PORT_GENERAL_WIDE) {
  for (const qwl::UINT id : {IDC_GEN_INPUT, IDC_GEN_OUTPUT, IDC_GEN_ELM, IDC_GEN_PERIOD, IDC_GEN_MESSAGES}) {
    AddControl(int(id), 0, 0, 1, 0);
  }
}

qwl::BOOL CReceiverPortGeneralPP::OnInitDialog() {
  CReceiverPortBasePP::OnInitDialog();
  m_activated = false;
  return qwl::TRUE;
}

void CReceiverPortGeneralPP::DoDataExchange(qwl::DataExchange* pDX) {
  CReceiverPortBasePP::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_GEN_INPUT), m_cbInput);
  qwl::DDX_Control(pDX, int(IDC_GEN_OUTPUT), m_cbOutput);
  qwl::DDX_Control(pDX, int(IDC_GEN_ELM_LABEL), m_stElevation);
  qwl::DDX_Control(pDX, int(IDC_GEN_PERIOD_LABEL), m_stPeriod);
  qwl::DDX_Control(pDX, int(IDC_GEN_ELM), m_edElevation);
  qwl::DDX_Control(pDX, int(IDC_GEN_PERIOD), m_edPeriod);
  qwl::DDX_Text(pDX, int(IDC_GEN_ELM), m_elevationMask);
  if (m_showElevation) qwl::DDV_MinMaxInt(pDX, m_elevationMask, kLowestMask, kHighestMask);
  qwl::DDX_Text(pDX, int(IDC_GEN_PERIOD), m_period);
  if (m_showPeriod) qwl::DDV_MinMaxDouble(pDX, m_period, 0.0, kLongestPeriod);
}

bool CReceiverPortGeneralPP::IsEnabled(qwl::UINT id) {
  qwl::Window* c = GetDlgItem(int(id));
  return c && c->IsWindowEnabled();
}

void CReceiverPortGeneralPP::Read(CZqvReceiverMate& mate) {
  DisableWhenReadOnly({IDC_GEN_INPUT, IDC_GEN_OUTPUT, IDC_GEN_ELM, IDC_GEN_PERIOD, IDC_GEN_MESSAGES});
  bool inputRead = true;
  try {
    m_inputMode = mate.GetPortInputMode(m_port).Get();
  } catch (const pellard::CCommException&) {
    inputRead = false;
    EnableControls({IDC_GEN_INPUT_LABEL, IDC_GEN_INPUT}, false);
  }
  if (inputRead) {
    // The line the program talks through keeps the input mode it has.
    if (mate.GetTerminalPort() == m_port) EnableControls({IDC_GEN_INPUT}, false);
    FillInputModeCombo(m_cbInput, m_inputMode);
    if (m_inputMode != corvel::zqv::IMode::snp) ReceiverPortGeneralPPRemoveItem(m_cbInput, corvel::zqv::IMode::snp);
    if (!mate.IsParameterPresent(L"rover/mode/auto")) ReceiverPortGeneralPPRemoveItem(m_cbInput, corvel::zqv::IMode::automatic);
    if (!mate.IsParameterPresent(L"rover/mode/nct")) ReceiverPortGeneralPPRemoveItem(m_cbInput, corvel::zqv::IMode::nct);
  }
  try {
    mate.GetPortMessages(m_port, m_messages);
  } catch (const pellard::CCommException&) {
    EnableControls({IDC_GEN_OUTPUT, IDC_GEN_ELM, IDC_GEN_PERIOD, IDC_GEN_MESSAGES, IDC_GEN_OUTPUT_LABEL, IDC_GEN_ELM_LABEL,
            IDC_GEN_PERIOD_LABEL},
           false);
    return;
  }
  m_catalog = std::make_unique<CPredefinedMessageSets>(CPredefinedMessageSets::Instance()->GetApplicableSets(mate));
  FillMessageSetCombo(m_cbOutput, m_messages, m_period, *m_catalog);
  m_elevationMask = mate.GetOutputElevationMask(m_port);
  m_rawInterval = mate.GetRawMeasurementInterval();
  m_posInterval = mate.GetPosMeasurementInterval();
}

qwl::BOOL CReceiverPortGeneralPP::OnSetActive() {
  if (!m_activated) {
    m_activated = true;
    if (!ReadWith(kReceiverPortGeneralPPSource, kReceiverPortGeneralPPLineRead, [this](CZqvReceiverMate& mate) { Read(mate); })) return qwl::TRUE;
    UpdateControls();
    UpdateData(qwl::FALSE);
  }
  return CReceiverPortBasePP::OnSetActive();
}

void CReceiverPortGeneralPP::UpdateControls() {
  const std::uint32_t kind = m_catalog ? SelectedKind(m_cbOutput) : kItemNone;
  m_showElevation = kind == kItemUser || kind == kItemSet;
  m_showPeriod = kind == kItemSet;
  for (const qwl::UINT id : {IDC_GEN_ELM_LABEL, IDC_GEN_ELM}) {
    if (qwl::Window* c = GetDlgItem(int(id))) c->ShowWindow(m_showElevation ? qwl::SW_SHOW : qwl::SW_HIDE);
  }
  for (const qwl::UINT id : {IDC_GEN_PERIOD_LABEL, IDC_GEN_PERIOD}) {
    if (qwl::Window* c = GetDlgItem(int(id))) c->ShowWindow(m_showPeriod ? qwl::SW_SHOW : qwl::SW_HIDE);
  }
}

bool CReceiverPortGeneralPP::LoadSelectedSet() {
  if (!UpdateData(qwl::TRUE)) return false;
  const int item = m_cbOutput.GetCurSel();
  if (item < 0 || !m_catalog) return true;
  const auto data = static_cast<std::uint32_t>(m_cbOutput.GetItemData(item));
  switch (data & 0xFFFF) {
    case kItemNone:
      m_messages.clear();
      return true;
    case kItemSet:
      return m_catalog->GetSetMessages(static_cast<int>(data >> 16), m_period, m_messages);
    default:
      return true;
  }
}

void CReceiverPortGeneralPP::RefillOutputCombo() {
  FillMessageSetCombo(m_cbOutput, m_messages, m_period, *m_catalog);
  UpdateData(qwl::FALSE);
  UpdateControls();
}

void CReceiverPortGeneralPP::OnOutputModeChanged() {
  if (!m_catalog) return;
  if (m_cbOutput.GetCurSel() >= 0 && m_cbOutput.GetItemData(m_cbOutput.GetCurSel()) == kItemNone) {
    m_period = 1.0;
    qwl::DataExchange dx(this, qwl::FALSE);
    qwl::DDX_Text(&dx, int(IDC_GEN_PERIOD), m_period);
  }
  // The check of what was shown before the change.
  if (!UpdateData(qwl::TRUE)) return;
  UpdateControls();
  if (!LoadSelectedSet()) return;
  RefillOutputCombo();
}

void CReceiverPortGeneralPP::OnMessages() {
  if (!m_catalog || !LoadSelectedSet()) return;
  if (run_MessageListDlg(m_pReceiver, this, m_messages) == qwl::IDOK) RefillOutputCombo();
}

bool CReceiverPortGeneralPP::ValidatePeriod() {
  if (!UpdateData(qwl::TRUE)) return false;
  if (!m_showPeriod) return true;
  const long long ms = std::llround(m_period * 1000.0);
  if (ms >= m_rawInterval && ms >= m_posInterval) return true;
  qwl::AfxMessageBox(ReceiverPortGeneralPPText(IDS_PERIOD_TOO_SHORT), pellard::MB_ICONERROR);
  m_edPeriod.SetFocus();
  m_edPeriod.SetSel(0, -1);
  return false;
}

qwl::BOOL CReceiverPortGeneralPP::OnKillActive() {
  if (m_activated && !m_readOnly && !ValidatePeriod()) return qwl::FALSE;
  return CReceiverPortBasePP::OnKillActive();
}

bool CReceiverPortGeneralPP::WriteOutput(CZqvReceiverMate& mate) {
  mate.SetOutputElevationMask(m_port, m_elevationMask);
  mate.DisableMessages(m_port);
  // Every message gets its chance: one the receiver refuses is named afterwards, not the end of
  // those after it (the port's output was already cleared).
  pellard::ustring refused;
  for (const corvel::zqv::MSG& message : m_messages) {
    try {
      mate.EnablePortMessage(m_port, message);
    } catch (const pellard::CCommException&) {
      if (!refused.empty()) refused += L"\n";
      refused += message.name;
    } catch (const pellard::CStdException&) {
      // Nothing after a receiver that stopped answering is sure to arrive.
      qwl::AfxMessageBox(ReceiverPortGeneralPPText(IDS_OUTPUT_INCOMPLETE), pellard::MB_ICONERROR);
      return false;
    }
  }
  if (!refused.empty()) {
    qwl::AfxMessageBox(pellard::ustring::format(ReceiverPortGeneralPPText(IDS_MESSAGES_REFUSED).c_str(), refused.c_str()),
                       pellard::MB_ICONERROR);
  }
  return true;
}

void CReceiverPortGeneralPP::OnOK() {
  if (m_readOnly || !m_activated || !m_hWnd) {
    CReceiverPortBasePP::OnOK();
    return;
  }
  if (!ValidatePeriod() || !LoadSelectedSet()) {
    KeepOpen();
    return;
  }
  const bool writeInput = IsEnabled(IDC_GEN_INPUT) && m_cbInput.GetCurSel() >= 0;
  const bool writeOutput = IsEnabled(IDC_GEN_OUTPUT) && m_catalog;
  bool complete = true;
  const bool written = OnNewMate(m_pReceiver, m_hWnd, kReceiverPortGeneralPPSource, kReceiverPortGeneralPPLineWrite, [&](CZqvReceiverMate& mate) {
    // An input mode removed from the list is not chosen: the port keeps it.
    if (writeInput) mate.SetPortInputMode(m_port, GetInputModeFromCombo(m_cbInput).Get());
    if (writeOutput) complete = WriteOutput(mate);
  });
  if (written && complete) CReceiverPortBasePP::OnOK();
}
