#include "tessanlib/modems/frequency/Vimbra_CreateDCLFEntryMultiDlg.h"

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

const quilmet::CContextHelpRegistar kVimbraCreateDCLFEntryMultiDlgHelp(typeid(CVimbra_CreateDCLFEntryMultiDlg));

}  // namespace

CVimbra_CreateDCLFEntryMultiDlg::CVimbra_CreateDCLFEntryMultiDlg(qwl::Window* parent,
                                                                 std::vector<CLF_CHANNEL>* channels)
    : CResizableDialog(FrequencyTemplate(IDD_DCLF_ENTRY_MULTI), IDD_DCLF_ENTRY_MULTI_WIDE, parent),
      m_channels(channels) {
  m_dwFlags |= 0x4;
  AddFormLayout(*this, DclfEntryMultiForm());
}

void CVimbra_CreateDCLFEntryMultiDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_FREQUENCY, m_frequencyEdit);
  qwl::DDX_Control(pDX, IDC_POWER, m_power);
  DDX_Text(pDX, IDC_FREQUENCY, m_frequency);
  qwl::DDV_MinMaxDouble(pDX, m_frequency, kClfLowestMHz, kClfHighestMHz);
  for (std::size_t i = 0; i < m_ticked.size(); ++i) {
    qwl::DDX_Check(pDX, static_cast<int>(kClfSpacingBoxes[i].id), m_ticked[i]);
  }
  qwl::DDX_Check(pDX, IDC_FCS, m_fcs);
}

qwl::BOOL CVimbra_CreateDCLFEntryMultiDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  m_frequency = 400.0;
  m_ticked.fill(0);
  m_fcs = 1;
  for (const SpacingBox& box : kClfSpacingBoxes) {
    if (qwl::Window* w = GetDlgItem(static_cast<int>(box.id))) w->SetWindowText(ClfSpacingText(box.code));
  }
  FillPowerCombo(m_power, sendrel::PowerCodes24dBm(), sendrel::PowerCodes24dBm().back());
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CVimbra_CreateDCLFEntryMultiDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  if (std::none_of(m_ticked.begin(), m_ticked.end(), [](int t) { return t != 0; })) {
    qwl::AfxMessageBox(FrequencyText(IDS_SPACING_NEEDED), pellard::MB_OK);
    return;
  }
  m_channels->clear();
  const std::uint32_t hz = HzFromMHz(m_frequency);
  const auto power = static_cast<std::uint8_t>(GetComboSelectedItemData(m_power, 30));
  bool offGrid = false;
  for (std::size_t i = 0; i < m_ticked.size(); ++i) {
    if (!m_ticked[i]) continue;
    const int code = kClfSpacingBoxes[i].code;
    offGrid |= !OnClfGrid(hz, code);
    m_channels->push_back({hz, 0, static_cast<std::uint8_t>(code), power});
  }
  if (offGrid) {
    m_channels->clear();
    qwl::AfxMessageBox(FrequencyText(IDS_OFF_GRID), pellard::MB_ICONERROR);
    return;
  }
  for (CLF_CHANNEL& c : *m_channels) c.flags = m_fcs ? kClfFreeChannelScan : 0;
  EndDialog(qwl::IDOK);
}
