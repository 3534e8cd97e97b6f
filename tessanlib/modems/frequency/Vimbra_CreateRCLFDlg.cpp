#include "tessanlib/modems/frequency/Vimbra_CreateRCLFDlg.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>

#include <pellard/winconst.h>

#include <algorithm>

#include "tessanlib/modems/frequency/FrequencyFormat.h"
#include "tessanlib/modems/frequency/FrequencyResources.h"
#include "sendrel/radiofiles/PowerCodes.h"
#include "tessanlib/modems/frequency/Vimbra_CreateDCLFEntryDlg.h"
#include "tessanlib/modems/frequency/Vimbra_CreateRCLFEntryDlg.h"

namespace {

using namespace tessanlib::frequency;

const quilmet::CContextHelpRegistar kVimbraCreateRCLFDlgHelp(typeid(CVimbra_CreateRCLFDlg));

constexpr CRadioFileEditorDlg::Setup kVimbraCreateRCLFDlgSetup{
    {L"private\\CVimbra_CreateRCLFDlg", L"RCLFPath", L".rclf", IDS_RCLF_FILTER},
    {IDC_CCF_LIST, IDC_CCF_EDIT, IDC_CCF_DELETE},
    L"Vimbra_CreateRCLFDlg",
    kRclfMaxText,
    true,
    true,
};
constexpr qwl::UINT kVimbraCreateRCLFDlgColumns[] = {IDS_COL_START, IDS_COL_END, IDS_COL_SPACINGS, IDS_COL_MAX_POWER};
constexpr int kVimbraCreateRCLFDlgSerialChars = 16;
constexpr CLF_CHANNEL kFirstDefault{400000000, kClfFreeChannelScan, 0, 30};
constexpr RCLF_BAND kNewBand{400000000, 470000000, 0, {}, 30};

// The band's spacings in list order, one blank apart.
pellard::ustring VimbraCreateRCLFDlgSpacingsText(std::uint32_t mask) {
  pellard::ustring text;
  for (const int code : kClfListOrder) {
    if (!(mask & FindClfSpacing(code)->maskBit)) continue;
    if (!text.empty()) text += L' ';
    text += ClfSpacingText(code);
  }
  return text;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CVimbra_CreateRCLFDlg, CRadioFileEditorDlg)
m.Control(qwl::BN_CLICKED, IDC_LOAD, &CVimbra_CreateRCLFDlg::OnLoad);
m.Control(qwl::BN_CLICKED, IDC_SAVE, &CVimbra_CreateRCLFDlg::OnSave);
m.Control(qwl::BN_CLICKED, IDC_CCF_ADD, &CVimbra_CreateRCLFDlg::OnAdd);
m.Control(qwl::BN_CLICKED, IDC_CCF_EDIT, &CVimbra_CreateRCLFDlg::OnEdit);
m.Control(qwl::BN_CLICKED, IDC_CCF_DELETE, &CVimbra_CreateRCLFDlg::OnDelete);
m.Control(qwl::BN_CLICKED, IDC_DEFAULT_EDIT, &CVimbra_CreateRCLFDlg::OnEditDefaultChannel);
m.Notify(qwl::LVN_ITEMCHANGED, IDC_CCF_LIST, &CVimbra_CreateRCLFDlg::OnListItemChanged);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_CCF_LIST, &CVimbra_CreateRCLFDlg::OnListItemActivate);
QWL_END_MESSAGE_MAP()

CVimbra_CreateRCLFDlg::CVimbra_CreateRCLFDlg(qwl::Window* parent)
    : CRadioFileEditorDlg(FrequencyTemplate(IDD_RCLF), IDD_RCLF_WIDE, parent, kVimbraCreateRCLFDlgSetup), m_default(kFirstDefault) {
  AddFormLayout(*this, RclfForm());
}

void CVimbra_CreateRCLFDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CRadioFileEditorDlg::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_DEFAULT_CHANNEL, m_defaultText);
  qwl::DDX_Control(pDX, IDC_SERIAL, m_serialEdit);
  qwl::DDX_Text(pDX, IDC_SERIAL, m_serial);
  qwl::DDV_MaxChars(pDX, m_serial, kVimbraCreateRCLFDlgSerialChars);
}

qwl::BOOL CVimbra_CreateRCLFDlg::OnInitDialog() {
  CRadioFileEditorDlg::OnInitDialog();
  InitList(kVimbraCreateRCLFDlgColumns);
  return qwl::TRUE;
}

void CVimbra_CreateRCLFDlg::SetBandRow(int row, const Band& band) {
  m_list.SetItemText(row, 0, MHzText(band.start));
  m_list.SetItemText(row, 1, MHzText(band.end));
  m_list.SetItemText(row, 2, VimbraCreateRCLFDlgSpacingsText(band.spacingMask));
  m_list.SetItemText(row, 3, pellard::ustring::i64toa(sendrel::DBm2MilliWatt(band.maxPower)));
}

void CVimbra_CreateRCLFDlg::UpdateDefaultChannelText() {
  m_defaultText.SetWindowText(pellard::ustring::format(
      L"%ls %ls, %ls %ls, %d %ls", MHzText(m_default.frequency), Translated(L"MHz"), ClfSpacingText(m_default.spacing),
      Translated(L"kHz"), sendrel::DBm2MilliWatt(m_default.power), Translated(L"mW")));
  m_defaultText.SetSel(0, 0);  // the frequency first, where the field is too narrow for all
}

void CVimbra_CreateRCLFDlg::FillList() {
  m_list.DeleteAllItems();
  for (std::size_t i = 0; i < m_bands.size(); ++i) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), L"");
    m_list.SetItemData(row, i);
    SetBandRow(row, m_bands[i]);
  }
  UpdateDefaultChannelText();
  OnListItemChanged(nullptr, nullptr);
}

bool CVimbra_CreateRCLFDlg::IsDuplicateBand(const Band& band, int skip) const {
  for (std::size_t i = 0; i < m_bands.size(); ++i) {
    if (static_cast<int>(i) != skip && SameBand(m_bands[i], band)) return true;
  }
  return false;
}

void CVimbra_CreateRCLFDlg::OnAdd() {
  if (m_bands.size() >= kRclfMaxBands) {
    qwl::AfxMessageBox(FrequencyText(IDS_RCLF_BAND_LIMIT), pellard::MB_ICONERROR);
    return;
  }
  Band band = kNewBand;
  CVimbra_CreateRCLFEntryDlg entry(this, &band);
  if (entry.DoModal() != qwl::IDOK) return;
  if (IsDuplicateBand(band, -1)) {
    qwl::AfxMessageBox(FrequencyText(IDS_BAND_DUPLICATE), pellard::MB_ICONERROR);
    return;
  }
  m_bands.push_back(band);
  FillList();
}

void CVimbra_CreateRCLFDlg::OnEdit() {
  const int row = SelectedRow();
  if (row < 0) return;
  const auto index = static_cast<std::size_t>(m_list.GetItemData(row));
  if (index >= m_bands.size()) return;
  Band copy = m_bands[index];
  CVimbra_CreateRCLFEntryDlg entry(this, &copy);
  if (entry.DoModal() != qwl::IDOK) return;
  if (IsDuplicateBand(copy, static_cast<int>(index))) {
    qwl::AfxMessageBox(FrequencyText(IDS_BAND_DUPLICATE), pellard::MB_ICONERROR);
    return;
  }
  m_bands[index] = copy;
  SetBandRow(row, copy);
}

void CVimbra_CreateRCLFDlg::OnEditDefaultChannel() {
  CVimbra_CreateDCLFEntryDlg entry(this, &m_default);
  if (entry.DoModal() == qwl::IDOK) UpdateDefaultChannelText();
}

void CVimbra_CreateRCLFDlg::DeleteRow(int row) {
  const auto index = static_cast<std::size_t>(m_list.GetItemData(row));
  if (index < m_bands.size()) m_bands.erase(m_bands.begin() + static_cast<std::ptrdiff_t>(index));
  FillList();
}

bool CVimbra_CreateRCLFDlg::PrepareSave() {
  if (!UpdateData(qwl::TRUE)) return false;
  if (std::none_of(m_bands.begin(), m_bands.end(), [this](const Band& b) { return ChannelFitsBand(m_default, b); })) {
    qwl::AfxMessageBox(FrequencyText(IDS_DEFAULT_CHANNEL_OUTSIDE), pellard::MB_ICONERROR);
    return false;
  }
  return true;
}

std::vector<std::uint8_t> CVimbra_CreateRCLFDlg::BuildFile() {
  const std::string text = ClfText(BuildRclfImage(RclfContent{1, m_serial, m_default, m_bands}));
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

ImageCheck CVimbra_CreateRCLFDlg::TakeFile(std::span<const std::uint8_t> file) {
  RclfContent content;
  const ImageCheck check = ParseRclfFile(file, content);
  if (check != ImageCheck::Ok) return check;
  m_default = content.defaultChannel;
  m_bands = std::move(content.bands);
  m_serial = std::move(content.serial);
  UpdateData(qwl::FALSE);
  FillList();
  return check;
}
