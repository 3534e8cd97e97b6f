#include "tessanlib/modems/frequency/Soren2_CreateDCFEntryDlg.h"

#include <qwl/ddx.h>

#include <vector>

#include "tessanlib/ComboItem.h"
#include "tessanlib/modems/frequency/FrequencyFormat.h"
#include "tessanlib/modems/frequency/FrequencyResources.h"
#include "sendrel/radiofiles/PowerCodes.h"

namespace {

using namespace tessanlib::frequency;

const quilmet::CContextHelpRegistar kSoren2CreateDCFEntryDlgHelp(typeid(CSoren2_CreateDCFEntryDlg));

}  // namespace

CSoren2_CreateDCFEntryDlg::CSoren2_CreateDCFEntryDlg(qwl::Window* parent, DCF_CHANNEL* channel)
    : CResizableDialog(FrequencyTemplate(IDD_DCF_ENTRY), IDD_DCF_ENTRY_WIDE, parent), m_channel(channel) {
  m_dwFlags |= 0x4;
  AddFormLayout(*this, DcfEntryForm());
}

void CSoren2_CreateDCFEntryDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_FREQUENCY, m_frequencyEdit);
  qwl::DDX_Control(pDX, IDC_SPACING_COMBO, m_spacing);
  qwl::DDX_Control(pDX, IDC_POWER, m_power);
  DDX_Text(pDX, IDC_FREQUENCY, m_frequency);
  qwl::DDV_MinMaxDouble(pDX, m_frequency, 400.0, 470.0);
}

qwl::BOOL CSoren2_CreateDCFEntryDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  m_frequency = MHzFromHz(m_channel->frequency);
  std::vector<CComboItem> spacings;
  for (const Soren2Spacing& s : kSoren2Spacings) spacings.emplace_back(s.code, KHzText(s.kHz), false);
  FillComboFromItems(m_spacing, spacings.data(), static_cast<unsigned>(spacings.size()), m_channel->spacing);
  if (m_spacing.GetCurSel() < 0) m_spacing.SetCurSel(0);
  FillPowerCombo(m_power, sendrel::PowerCodes24dBm(), m_channel->power);
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CSoren2_CreateDCFEntryDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  m_channel->frequency = HzFromMHz(m_frequency);
  m_channel->spacing = static_cast<std::int8_t>(GetComboSelectedItemData(m_spacing, 0));
  m_channel->power = static_cast<std::int8_t>(GetComboSelectedItemData(m_power, 30));
  EndDialog(qwl::IDOK);
}
