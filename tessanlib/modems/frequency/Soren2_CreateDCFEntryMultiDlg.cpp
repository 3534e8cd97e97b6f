#include "tessanlib/modems/frequency/Soren2_CreateDCFEntryMultiDlg.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>

#include "tessanlib/ComboItem.h"
#include "tessanlib/modems/frequency/FrequencyFormat.h"
#include "tessanlib/modems/frequency/FrequencyResources.h"
#include "sendrel/radiofiles/PowerCodes.h"

namespace {

using namespace tessanlib::frequency;

const quilmet::CContextHelpRegistar kSoren2CreateDCFEntryMultiDlgHelp(typeid(CSoren2_CreateDCFEntryMultiDlg));

constexpr qwl::UINT kBoxes[] = {IDC_SPACING_25, IDC_SPACING_12_5, IDC_SPACING_20};
static_assert(std::size(kBoxes) == kSoren2Spacings.size());

}  // namespace

CSoren2_CreateDCFEntryMultiDlg::CSoren2_CreateDCFEntryMultiDlg(qwl::Window* parent, std::vector<DCF_CHANNEL>* channels)
    : CResizableDialog(FrequencyTemplate(IDD_DCF_ENTRY_MULTI), IDD_DCF_ENTRY_MULTI_WIDE, parent),
      m_channels(channels) {
  m_dwFlags |= 0x4;
  AddFormLayout(*this, DcfEntryMultiForm());
}

void CSoren2_CreateDCFEntryMultiDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_FREQUENCY, m_frequencyEdit);
  qwl::DDX_Control(pDX, IDC_POWER, m_power);
  DDX_Text(pDX, IDC_FREQUENCY, m_frequency);
  qwl::DDV_MinMaxDouble(pDX, m_frequency, 400.0, 470.0);
  qwl::DDX_Check(pDX, IDC_SPACING_25, m_spacing25);
  qwl::DDX_Check(pDX, IDC_SPACING_12_5, m_spacing12_5);
  qwl::DDX_Check(pDX, IDC_SPACING_20, m_spacing20);
}

qwl::BOOL CSoren2_CreateDCFEntryMultiDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  m_frequency = 400.0;
  for (std::size_t i = 0; i < kSoren2Spacings.size(); ++i) {
    if (qwl::Window* box = GetDlgItem(static_cast<int>(kBoxes[i]))) box->SetWindowText(KHzText(kSoren2Spacings[i].kHz));
  }
  m_spacing25 = m_spacing12_5 = m_spacing20 = 0;
  FillPowerCombo(m_power, sendrel::PowerCodes23dBm(), sendrel::PowerCodes23dBm().back());
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CSoren2_CreateDCFEntryMultiDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  // An entry without a spacing would add nothing, and say nothing of it.
  if (!m_spacing25 && !m_spacing12_5 && !m_spacing20) {
    qwl::AfxMessageBox(FrequencyText(IDS_SPACING_NEEDED), pellard::MB_OK);
    return;
  }
  m_channels->clear();
  DCF_CHANNEL channel;
  channel.frequency = HzFromMHz(m_frequency);
  channel.power = static_cast<std::int8_t>(GetComboSelectedItemData(m_power, 30));
  const int ticked[] = {m_spacing25, m_spacing12_5, m_spacing20};
  for (std::size_t i = 0; i < kSoren2Spacings.size(); ++i) {
    if (!ticked[i]) continue;
    channel.spacing = static_cast<std::int8_t>(kSoren2Spacings[i].code);
    m_channels->push_back(channel);
  }
  EndDialog(qwl::IDOK);
}
