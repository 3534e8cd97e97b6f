#include "tessanlib/modems/frequency/Vimbra_CreateDCLFEntryDlg.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>

#include <pellard/winconst.h>

#include <vector>

#include "tessanlib/ComboItem.h"
#include "tessanlib/modems/frequency/FrequencyFormat.h"
#include "tessanlib/modems/frequency/FrequencyResources.h"
#include "sendrel/radiofiles/PowerCodes.h"

namespace {

using namespace tessanlib::frequency;

const quilmet::CContextHelpRegistar kVimbraCreateDCLFEntryDlgHelp(typeid(CVimbra_CreateDCLFEntryDlg));

}  // namespace

CVimbra_CreateDCLFEntryDlg::CVimbra_CreateDCLFEntryDlg(qwl::Window* parent, CLF_CHANNEL* channel)
    : CResizableDialog(FrequencyTemplate(IDD_DCLF_ENTRY), IDD_DCLF_ENTRY_WIDE, parent), m_channel(channel) {
  m_dwFlags |= 0x4;
  AddFormLayout(*this, DclfEntryForm());
}

void CVimbra_CreateDCLFEntryDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_FREQUENCY, m_frequencyEdit);
  qwl::DDX_Control(pDX, IDC_SPACING_COMBO, m_spacing);
  qwl::DDX_Control(pDX, IDC_POWER, m_power);
  DDX_Text(pDX, IDC_FREQUENCY, m_frequency);
  qwl::DDV_MinMaxDouble(pDX, m_frequency, kClfLowestMHz, kClfHighestMHz);
  qwl::DDX_Check(pDX, IDC_FCS, m_fcs);
}

qwl::BOOL CVimbra_CreateDCLFEntryDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  m_frequency = MHzFromHz(m_channel->frequency);
  m_fcs = m_channel->flags != 0 ? 1 : 0;
  std::vector<CComboItem> spacings;
  for (const int code : kClfComboOrder) spacings.emplace_back(code, ClfSpacingText(code), false);
  FillComboFromItems(m_spacing, spacings.data(), static_cast<unsigned>(spacings.size()), m_channel->spacing);
  if (m_spacing.GetCurSel() < 0) m_spacing.SetCurSel(0);
  FillPowerCombo(m_power, sendrel::PowerCodes24dBm(), m_channel->power);
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CVimbra_CreateDCLFEntryDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  const std::uint32_t hz = HzFromMHz(m_frequency);
  const int code = GetComboSelectedItemData(m_spacing, 0);
  if (!OnClfGrid(hz, code)) {
    qwl::AfxMessageBox(FrequencyText(IDS_OFF_GRID), pellard::MB_ICONERROR);
    return;
  }
  m_channel->frequency = hz;
  m_channel->spacing = static_cast<std::uint8_t>(code);
  m_channel->power = static_cast<std::uint8_t>(GetComboSelectedItemData(m_power, 30));
  m_channel->flags = m_fcs ? kClfFreeChannelScan : 0;
  EndDialog(qwl::IDOK);
}
