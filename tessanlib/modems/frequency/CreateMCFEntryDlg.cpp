#include "tessanlib/modems/frequency/CreateMCFEntryDlg.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>

#include <pellard/winconst.h>

#include <array>

#include "tessanlib/ComboItem.h"
#include "tessanlib/modems/frequency/FrequencyFormat.h"
#include "tessanlib/modems/frequency/FrequencyResources.h"

namespace {

using namespace tessanlib::frequency;

const quilmet::CContextHelpRegistar kCreateMCFEntryDlgHelp(typeid(CCreateMCFEntryDlg));

constexpr double kLowestMHz = 400.0, kHighestMHz = 480.0;
constexpr std::array<int, 3> kSpacingsHz = {12500, 20000, 25000};
constexpr std::array<int, 13> kPowersMilliWatt = {0, 10, 20, 50, 100, 200, 500, 1000, 5000, 10000, 20000, 25000, 35000};

}  // namespace

CCreateMCFEntryDlg::CCreateMCFEntryDlg(qwl::Window* parent, std::vector<sendrel::MCF_CHANNEL>* channels,
                                       std::size_t index)
    : CResizableDialog(FrequencyTemplate(IDD_MCF_ENTRY), IDD_MCF_ENTRY_WIDE, parent),
      m_channels(channels),
      m_index(index) {
  m_dwFlags |= 0x4;
  AddFormLayout(*this, McfEntryForm());
}

void CCreateMCFEntryDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_CHANNEL_NUMBER, m_numberEdit);
  qwl::DDX_Control(pDX, IDC_TX_FREQUENCY, m_txEdit);
  qwl::DDX_Control(pDX, IDC_RX_FREQUENCY, m_rxEdit);
  qwl::DDX_Control(pDX, IDC_SPACING_COMBO, m_spacing);
  qwl::DDX_Control(pDX, IDC_POWER, m_power);
  DDX_Text(pDX, IDC_CHANNEL_NUMBER, m_number);
  DDX_Text(pDX, IDC_TX_FREQUENCY, m_txMHz);
  qwl::DDV_MinMaxDouble(pDX, m_txMHz, kLowestMHz, kHighestMHz);
  DDX_Text(pDX, IDC_RX_FREQUENCY, m_rxMHz);
  qwl::DDV_MinMaxDouble(pDX, m_rxMHz, kLowestMHz, kHighestMHz);
}

qwl::BOOL CCreateMCFEntryDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  if (m_index < m_channels->size()) m_channel = (*m_channels)[m_index];
  m_txMHz = MHzFromHz(m_channel.nTXFrequency);
  m_rxMHz = MHzFromHz(m_channel.nRXFrequency);
  m_number = m_channel.nNumber;
  std::vector<CComboItem> spacings;
  for (const int hz : kSpacingsHz) spacings.emplace_back(hz, pellard::fcvt(hz / 1000.0, 2), false);
  FillComboFromItems(m_spacing, spacings.data(), static_cast<unsigned>(spacings.size()), m_channel.nSpacing);
  std::vector<CComboItem> powers;
  for (const int mW : kPowersMilliWatt) {
    powers.emplace_back(mW, mW == 0 ? FrequencyText(IDS_UNDEFINED) : pellard::ustring::i64toa(mW), false);
  }
  FillComboFromItems(m_power, powers.data(), static_cast<unsigned>(powers.size()), static_cast<int>(m_channel.nPower));
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CCreateMCFEntryDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  m_channel.nNumber = m_number;
  m_channel.nTXFrequency = HzFromMHz(m_txMHz);
  m_channel.nRXFrequency = HzFromMHz(m_rxMHz);
  if (m_spacing.GetCurSel() < 0) {
    qwl::AfxMessageBox(FrequencyText(IDS_SPACING_MISSING), pellard::MB_ICONERROR);
    m_spacing.SetFocus();
    return;
  }
  m_channel.nSpacing = static_cast<std::uint16_t>(GetComboSelectedItemData(m_spacing, 0));
  if (m_power.GetCurSel() < 0) {
    qwl::AfxMessageBox(FrequencyText(IDS_POWER_MISSING), pellard::MB_ICONERROR);
    m_power.SetFocus();
    return;
  }
  m_channel.nPower = static_cast<std::uint32_t>(GetComboSelectedItemData(m_power, 0));
  for (std::size_t i = 0; i < m_channels->size(); ++i) {
    if (i == m_index) continue;
    const sendrel::MCF_CHANNEL& other = (*m_channels)[i];
    const bool sameNumber = other.nNumber == m_channel.nNumber;
    const bool sameRadio = other.nTXFrequency == m_channel.nTXFrequency &&
                           other.nRXFrequency == m_channel.nRXFrequency && other.nSpacing == m_channel.nSpacing &&
                           other.nPower == m_channel.nPower;
    if (sameNumber || sameRadio) {
      qwl::AfxMessageBox(FrequencyText(IDS_CHANNEL_DUPLICATE), pellard::MB_ICONERROR);
      (sameNumber ? m_numberEdit : m_txEdit).SetFocus();
      return;
    }
  }
  if (m_index < m_channels->size()) {
    (*m_channels)[m_index] = m_channel;
  } else {
    m_channels->push_back(m_channel);
  }
  EndDialog(qwl::IDOK);
}
