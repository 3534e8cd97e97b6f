#include "tessanlib/modems/frequency/Soren2_CreateCCFEntryDlg.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>

#include <pellard/winconst.h>

#include "tessanlib/ComboItem.h"
#include "tessanlib/modems/frequency/FrequencyFormat.h"
#include "tessanlib/modems/frequency/FrequencyResources.h"
#include "sendrel/radiofiles/PowerCodes.h"

namespace {

using namespace tessanlib::frequency;

const quilmet::CContextHelpRegistar kSoren2CreateCCFEntryDlgHelp(typeid(CSoren2_CreateCCFEntryDlg));

}  // namespace

CSoren2_CreateCCFEntryDlg::CSoren2_CreateCCFEntryDlg(qwl::Window* parent, CCF_IMAGE* image, int slot)
    : CResizableDialog(FrequencyTemplate(IDD_CCF_ENTRY), IDD_CCF_ENTRY_WIDE, parent), m_image(image), m_slot(slot) {
  m_dwFlags |= 0x4;
  AddFormLayout(*this, CcfEntryForm());
}

void CSoren2_CreateCCFEntryDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_START_FREQUENCY, m_startEdit);
  qwl::DDX_Control(pDX, IDC_END_FREQUENCY, m_endEdit);
  qwl::DDX_Control(pDX, IDC_POWER, m_power);
  DDX_Text(pDX, IDC_START_FREQUENCY, m_startMHz);
  qwl::DDV_MinMaxDouble(pDX, m_startMHz, 400.0, 470.0);
  DDX_Text(pDX, IDC_END_FREQUENCY, m_endMHz);
  qwl::DDV_MinMaxDouble(pDX, m_endMHz, 400.0, 470.0);
  qwl::DDX_Check(pDX, IDC_SPACING_25, m_spacing25);
  qwl::DDX_Check(pDX, IDC_SPACING_12_5, m_spacing12_5);
  qwl::DDX_Check(pDX, IDC_SPACING_20, m_spacing20);
}

qwl::BOOL CSoren2_CreateCCFEntryDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  m_band = IsNew() ? CCF_BAND{} : m_image->bands[static_cast<std::size_t>(m_slot)];
  m_startMHz = MHzFromHz(m_band.start);
  m_endMHz = MHzFromHz(m_band.end);
  m_spacing25 = (m_band.spacingMask & kMask25kHz) ? 1 : 0;
  m_spacing12_5 = (m_band.spacingMask & kMask12_5kHz) ? 1 : 0;
  m_spacing20 = (m_band.spacingMask & kMask20kHz) ? 1 : 0;
  FillPowerCombo(m_power, sendrel::PowerCodes23dBm(), m_band.maxPower);
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CSoren2_CreateCCFEntryDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  m_band.start = HzFromMHz(m_startMHz);
  m_band.end = HzFromMHz(m_endMHz);
  if (!m_spacing25 && !m_spacing12_5 && !m_spacing20) {
    qwl::AfxMessageBox(FrequencyText(IDS_SPACING_NEEDED), pellard::MB_OK);
    return;
  }
  m_band.spacingMask = (m_spacing25 ? kMask25kHz : 0) | (m_spacing12_5 ? kMask12_5kHz : 0) |
                       (m_spacing20 ? kMask20kHz : 0);
  m_band.maxPower = static_cast<std::int8_t>(GetComboSelectedItemData(m_power, 30));
  for (std::size_t i = 0; i < kCcfSlots; ++i) {
    if (static_cast<int>(i) != m_slot && SameBand(m_image->bands[i], m_band)) {
      qwl::AfxMessageBox(FrequencyText(IDS_BAND_DUPLICATE), pellard::MB_ICONERROR);
      return;
    }
  }
  if (!IsNew()) {
    m_image->bands[static_cast<std::size_t>(m_slot)] = m_band;
  } else if (const auto free = m_image->FreeSlot()) {
    m_image->bands[*free] = m_band;
  }
  EndDialog(qwl::IDOK);
}
