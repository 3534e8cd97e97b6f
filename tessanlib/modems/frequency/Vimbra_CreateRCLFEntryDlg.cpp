#include "tessanlib/modems/frequency/Vimbra_CreateRCLFEntryDlg.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>

#include <pellard/winconst.h>

#include <algorithm>

#include "tessanlib/ComboItem.h"
#include "tessanlib/modems/frequency/FrequencyFormat.h"
#include "tessanlib/modems/frequency/FrequencyResources.h"
#include "sendrel/radiofiles/PowerCodes.h"

namespace {

using namespace tessanlib::frequency;

const quilmet::CContextHelpRegistar kVimbraCreateRCLFEntryDlgHelp(typeid(CVimbra_CreateRCLFEntryDlg));

}  // namespace

CVimbra_CreateRCLFEntryDlg::CVimbra_CreateRCLFEntryDlg(qwl::Window* parent, RCLF_BAND* band)
    : CResizableDialog(FrequencyTemplate(IDD_RCLF_ENTRY), IDD_RCLF_ENTRY_WIDE, parent), m_band(band) {
  m_dwFlags |= 0x4;
  AddFormLayout(*this, RclfEntryForm());
}

void CVimbra_CreateRCLFEntryDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_START_FREQUENCY, m_startEdit);
  qwl::DDX_Control(pDX, IDC_END_FREQUENCY, m_endEdit);
  qwl::DDX_Control(pDX, IDC_POWER, m_power);
  DDX_Text(pDX, IDC_START_FREQUENCY, m_startMHz);
  qwl::DDV_MinMaxDouble(pDX, m_startMHz, kClfLowestMHz, kClfHighestMHz);
  DDX_Text(pDX, IDC_END_FREQUENCY, m_endMHz);
  qwl::DDV_MinMaxDouble(pDX, m_endMHz, kClfLowestMHz, kClfHighestMHz);
  for (std::size_t i = 0; i < m_ticked.size(); ++i) {
    qwl::DDX_Check(pDX, static_cast<int>(kClfSpacingBoxes[i].id), m_ticked[i]);
  }
}

qwl::BOOL CVimbra_CreateRCLFEntryDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  m_startMHz = MHzFromHz(m_band->start);
  m_endMHz = MHzFromHz(m_band->end);
  for (std::size_t i = 0; i < m_ticked.size(); ++i) {
    m_ticked[i] = (m_band->spacingMask & FindClfSpacing(kClfSpacingBoxes[i].code)->maskBit) ? 1 : 0;
  }
  FillPowerCombo(m_power, sendrel::PowerCodes24dBm(), m_band->maxPower);
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CVimbra_CreateRCLFEntryDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  if (m_startMHz > m_endMHz) {
    qwl::AfxMessageBox(FrequencyText(IDS_BAND_REVERSED), pellard::MB_OK);
    m_startEdit.SetFocus();
    return;
  }
  if (std::none_of(m_ticked.begin(), m_ticked.end(), [](int t) { return t != 0; })) {
    qwl::AfxMessageBox(FrequencyText(IDS_SPACING_NEEDED), pellard::MB_OK);
    return;
  }
  m_band->start = HzFromMHz(m_startMHz);
  m_band->end = HzFromMHz(m_endMHz);
  m_band->spacingMask = 0;
  for (std::size_t i = 0; i < m_ticked.size(); ++i) {
    if (m_ticked[i]) m_band->spacingMask |= FindClfSpacing(kClfSpacingBoxes[i].code)->maskBit;
  }
  m_band->maxPower = static_cast<std::uint8_t>(GetComboSelectedItemData(m_power, 30));
  EndDialog(qwl::IDOK);
}
