#include "tessanlib/logging/ExplorerLogGeneralPP.h"

#include <qwl/ddx.h>

#include <algorithm>

#include "rcvlib/zqv/tables.h"
#include "tessanlib/logging/LogSessionIo.h"
#include "tessanlib/logging/LogsResources.h"

namespace {

using namespace tessanlib::logs;

constexpr qwl::UINT WM_MULTIPLIER_CHANGED = qwl::WM_APP + 2;

// The RINEX versions a firmware before the given one cannot write.
struct RINEX_LIMIT {
  int value;
  corvel::zqv::FW_VERSION from;
};
constexpr RINEX_LIMIT kRinexLimits[] = {{9, {5, 5, 0, 0}}, {8, {5, 4, 0, 0}}, {7, {5, 1, 1, 0}}};

qwl::UINT ExplorerLogGeneralPPTemplate() {
  EnsureLogsResources();
  return IDD_LOG_GENERAL;
}

int FindData(const qwl::ComboBox& list, std::uintptr_t data) {
  for (int i = 0; i < list.GetCount(); ++i) {
    if (list.GetItemData(i) == data) return i;
  }
  return -1;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CExplorerLogGeneralPP, quilmet::CResizablePropertyPage)
m.Notify(qwl::UDN_DELTAPOS, IDC_LOG_MULTIPLIER, &CExplorerLogGeneralPP::OnMultiplierChanging);
m.Message(WM_MULTIPLIER_CHANGED, &CExplorerLogGeneralPP::OnMultiplierChanged);
QWL_END_MESSAGE_MAP()

CExplorerLogGeneralPP::CExplorerLogGeneralPP(LogSessionSettings& log, const LogCapabilities& caps, int rotationPeriod,
                                             const std::vector<pellard::ustring>& sets)
    : CResizablePropertyPage(ExplorerLogGeneralPPTemplate()), m_log(log), m_caps(caps), m_rotationPeriod(rotationPeriod), m_sets(sets) {
  for (const qwl::UINT id : {IDC_LOG_MASK_LABEL, IDC_LOG_PREFIX_LABEL, IDC_LOG_PERIOD_LABEL, IDC_LOG_ROTATION_LABEL,
                             IDC_LOG_SET_LABEL, IDC_LOG_RINEX_LABEL}) {
    AddControl(int(id), 0, 0, 0.4, 0);
  }
  for (const qwl::UINT id : {IDC_LOG_MASK, IDC_LOG_PREFIX, IDC_LOG_PERIOD, IDC_LOG_ROTATION, IDC_LOG_SET, IDC_LOG_RINEX}) {
    AddControl(int(id), 0.4, 0, 0.9, 0);
  }
  AddControl(int(IDC_LOG_MULTIPLIER), 1, 0, 0, 0);
  AddControl(int(IDC_LOG_USE_FOR_MINTER), 0, 0, 1, 0);
}

void CExplorerLogGeneralPP::DoDataExchange(qwl::DataExchange* pDX) {
  CResizablePropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_LOG_SET, m_setList);
  qwl::DDX_Control(pDX, IDC_LOG_RINEX, m_rinexList);
  qwl::DDX_Text(pDX, IDC_LOG_MASK, m_mask);
  qwl::DDV_MinMaxInt(pDX, m_mask, -90, 90);
  qwl::DDX_Text(pDX, IDC_LOG_PREFIX, m_prefix);
  qwl::DDV_MaxChars(pDX, m_prefix, kMaxPrefix);
  DDX_Text(pDX, IDC_LOG_PERIOD, m_period);
  qwl::DDV_MinMaxFloat(pDX, float(m_period), 0.0f, 86400.0f);
  qwl::DDX_Text(pDX, IDC_LOG_ROTATION, m_shownRotation);
  qwl::DDX_Check(pDX, IDC_LOG_USE_FOR_MINTER, m_useFor);
}

qwl::SpinButtonCtrl* CExplorerLogGeneralPP::Multiplier() {
  return dynamic_cast<qwl::SpinButtonCtrl*>(GetDlgItem(IDC_LOG_MULTIPLIER));
}

void CExplorerLogGeneralPP::FillSets() {
  for (const pellard::ustring& name : m_sets) m_setList.AddString(name);
  const pellard::ustring current = m_caps.hasMessageSet ? m_log.messageSet : pellard::ustring(L"def");
  // Compared with case: the receiver's names are.
  int selected = -1;
  for (int i = 0; i < m_setList.GetCount(); ++i) {
    pellard::ustring text;
    m_setList.GetLBText(i, text);
    if (text == current) selected = i;
  }
  if (selected < 0 && !current.empty()) selected = m_setList.AddString(current);
  m_setList.SetCurSel(selected);
}

void CExplorerLogGeneralPP::FillRinex() {
  for (const corvel::zqv::VALUE_ENTRY& row : corvel::zqv::RinexVersionTable.Rows()) {
    const int item = m_rinexList.AddString(tessanlib::logging::TableDisplayText(corvel::zqv::RinexVersionTable, row.value));
    m_rinexList.SetItemData(item, std::uintptr_t(row.value));
  }
  for (const RINEX_LIMIT& limit : kRinexLimits) {
    const int item = FindData(m_rinexList, std::uintptr_t(limit.value));
    if (item >= 0 && limit.value != m_log.rinex && m_caps.firmware.Compare(limit.from) < 0) m_rinexList.DeleteString(item);
  }
  m_rinexList.SetCurSel(FindData(m_rinexList, std::uintptr_t(m_log.rinex)));
}

qwl::BOOL CExplorerLogGeneralPP::OnSetActive() {
  if (!m_initialised) {
    UpdateData(qwl::FALSE);  // binds the controls
    m_mask = m_log.elevationMask;
    m_prefix = m_log.prefix;
    m_period = m_log.period;
    m_useFor = m_log.useForMinter ? 1 : 0;
    const int multiplier = m_caps.hasRotationMultiplier ? m_log.rotationMultiplier : 1;
    m_multiplierPos = multiplier;
    m_shownRotation = multiplier * m_rotationPeriod;
    if (qwl::SpinButtonCtrl* spin = Multiplier()) {
      spin->SetRange32(1, kMaxMultiplier);
      spin->SetPos32(multiplier);
      if (!m_caps.hasRotationMultiplier) spin->EnableWindow(qwl::FALSE);
    }
    FillSets();
    if (!m_caps.hasMessageSet) {
      GetDlgItem(IDC_LOG_SET_LABEL)->EnableWindow(qwl::FALSE);
      m_setList.EnableWindow(qwl::FALSE);
    }
    if (m_caps.hasRinex) {
      FillRinex();
    } else {
      GetDlgItem(IDC_LOG_RINEX_LABEL)->EnableWindow(qwl::FALSE);
      m_rinexList.EnableWindow(qwl::FALSE);
    }
    if (m_caps.extended) {
      for (const qwl::UINT id : {IDC_LOG_ROTATION_LABEL, IDC_LOG_ROTATION, IDC_LOG_MULTIPLIER}) {
        GetDlgItem(id)->EnableWindow(qwl::FALSE);
      }
      GetDlgItem(IDC_LOG_USE_FOR_MINTER)->ShowWindow(qwl::SW_HIDE);
    }
    UpdateData(qwl::FALSE);
    m_initialised = true;
  }
  return CResizablePropertyPage::OnSetActive();
}

void CExplorerLogGeneralPP::OnMultiplierChanging(qwl::NMHDR* header, qwl::LRESULT* result) {
  // The page keeps the multiplier itself: the up-down only says which way it moves.
  const auto* change = reinterpret_cast<const qwl::NMUPDOWN*>(header);
  m_multiplierPos = std::clamp(m_multiplierPos + change->iDelta, 1, kMaxMultiplier);
  *result = 0;
  PostMessage(WM_MULTIPLIER_CHANGED);
}

qwl::LRESULT CExplorerLogGeneralPP::OnMultiplierChanged(qwl::WPARAM, qwl::LPARAM) {
  SetDlgItemText(IDC_LOG_ROTATION, pellard::ustring::format(L"%d", m_multiplierPos * m_rotationPeriod));
  return 0;
}

qwl::BOOL CExplorerLogGeneralPP::OnKillActive() {
  if (!UpdateData(qwl::TRUE)) return qwl::FALSE;
  return CResizablePropertyPage::OnKillActive();
}

void CExplorerLogGeneralPP::OnOK() {
  if (!m_initialised || !UpdateData(qwl::TRUE)) return;
  m_log.elevationMask = m_mask;
  m_log.prefix = m_prefix;
  m_log.period = m_period;
  m_log.useForMinter = m_useFor != 0;
  if (m_caps.hasRotationMultiplier) m_log.rotationMultiplier = m_multiplierPos;
  if (m_caps.hasMessageSet) {
    pellard::ustring set = L"def";
    if (m_setList.GetCurSel() >= 0) m_setList.GetLBText(m_setList.GetCurSel(), set);
    m_log.messageSet = set;
  }
  if (m_caps.hasRinex) {
    const int item = m_rinexList.GetCurSel();
    m_log.rinex = item >= 0 ? int(m_rinexList.GetItemData(item)) : 0;
  }
  CResizablePropertyPage::OnOK();
}
