#include "tessanlib/tracking/AntiJammingDlg.h"

#include <qwl/ddx.h>

#include <vector>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/ComboItem.h"
#include "tessanlib/tracking/TrackingCombos.h"
#include "tessanlib/tracking/TrackingResources.h"

namespace {
using namespace tessanlib::tracking;
namespace Ajm = corvel::zqv::AntiJamming;

const quilmet::CContextHelpRegistar kAntiJammingDlgHelp(typeid(CAntiJammingDlg));
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CAntiJammingDlg, CTessanDialog)
m.Control(qwl::CBN_SELCHANGE, IDC_AJ_MODE, &CAntiJammingDlg::OnModeChanged);
QWL_END_MESSAGE_MAP()

CAntiJammingDlg::CAntiJammingDlg(ReceiverPtr receiver, qwl::Window* parent, AntiJammingStruct& record)
    : CTessanDialog((EnsureTrackingResources(), std::move(receiver)), IDD_ANTI_JAMMING, IDD_ANTI_JAMMING_WIDE, parent,
                    0),
      m_record(record) {
  for (const qwl::UINT id : {IDC_AJ_MODE, IDC_AJ_GPS_GROUP, IDC_AJ_GLONASS_GROUP}) AddControl(int(id), 0, 0, 1, 0);
}

void CAntiJammingDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_AJ_MODE, m_cbMode);
  for (std::size_t i = 0; i < m_boxes.size(); ++i) qwl::DDX_Check(pDX, int(kAjChannelBoxes[i]), m_boxes[i]);
}

qwl::BOOL CAntiJammingDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  UpdateData(qwl::FALSE);  // binds the list
  std::vector<CComboItem> modes = {{Ajm::GPS, L"GPS", true}, {Ajm::GLO, L"GLONASS", true}, {Ajm::L1, L"L1", true},
                                   {Ajm::L2, L"L2", true},   {Ajm::AUTO, L"Auto", true},   {Ajm::OFF, L"Off", true}};
  if (m_record.manualBoard && m_record.AnyPresent()) modes.emplace_back(Ajm::MANUAL, L"Manual", true);
  FillComboFromItems(m_cbMode, modes.data(), static_cast<unsigned>(modes.size()), m_record.mode);
  if (!SelectComboItemByData(m_cbMode, m_record.mode)) m_cbMode.SetCurSel(-1);
  for (std::size_t i = 0; i < m_boxes.size(); ++i) {
    m_boxes[i] = m_record.present[i] && m_record.on[i] ? 1 : 0;
    EnableDlgItem(kAjChannelBoxes[i], m_record.present[i]);
  }
  UpdateData(qwl::FALSE);
  OnModeChanged();
  return qwl::TRUE;
}

void CAntiJammingDlg::OnModeChanged() {
  const int sel = m_cbMode.GetCurSel();
  const bool manual = sel >= 0 && static_cast<int>(m_cbMode.GetItemData(sel)) == Ajm::MANUAL;
  ShowDlgItem(IDC_AJ_GPS_GROUP, manual);
  ShowDlgItem(IDC_AJ_GLONASS_GROUP, manual);
  for (const qwl::UINT id : kAjChannelBoxes) ShowDlgItem(id, manual);
}

void CAntiJammingDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  if (m_cbMode.GetCurSel() >= 0) m_record.mode = static_cast<Ajm::EAntiJamming>(GetComboValue(m_cbMode));
  for (std::size_t i = 0; i < m_boxes.size(); ++i) m_record.on[i] = m_boxes[i] != 0;
  EndDialog(qwl::IDOK);
}
