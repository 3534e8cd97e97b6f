#include "tessanlib/modems/frequency/Vimbra_CreateDCLFDlg.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>
#include <qwl/resources.h>
#include <qwl/screen.h>

#include <pellard/winconst.h>

#include <QPixmap>
#include <algorithm>
#include <string_view>

#include "tessanlib/modems/frequency/FrequencyFormat.h"
#include "tessanlib/modems/frequency/FrequencyResources.h"
#include "sendrel/radiofiles/PowerCodes.h"
#include "tessanlib/modems/frequency/Vimbra_CreateDCLFEntryDlg.h"
#include "tessanlib/modems/frequency/Vimbra_CreateDCLFEntryMultiDlg.h"
#include "tessanlib/receiver/ReceiverInfoResources.h"

namespace {

using namespace tessanlib::frequency;

const quilmet::CContextHelpRegistar kVimbraCreateDCLFDlgHelp(typeid(CVimbra_CreateDCLFDlg));

constexpr CRadioFileEditorDlg::Setup kVimbraCreateDCLFDlgSetup{
    {L"private\\CVimbra_CreateDCLFDlg", L"DCLFPath", L".dclf", IDS_DCLF_FILTER},
    {IDC_DCF_LIST, IDC_DCF_EDIT, IDC_DCF_DELETE},
    L"Vimbra_CreateDCLFDlg",
    kDclfMaxText,
    true,
    true,
};
constexpr qwl::UINT kVimbraCreateDCLFDlgColumns[] = {IDS_COL_FREQUENCY, IDS_COL_SPACING, IDS_COL_MAX_POWER};
constexpr int kVimbraCreateDCLFDlgCallsignChars = 32;
constexpr int kVimbraCreateDCLFDlgSerialChars = 16;
constexpr int kVimbraCreateDCLFDlgSmIconX = 49;  // SM_CXSMICON
constexpr int kVimbraCreateDCLFDlgSmIconY = 50;  // SM_CYSMICON
constexpr unsigned kVimbraCreateDCLFDlgColor32Mask = 0x21;

struct RowIcon {
  std::string_view module;
  qwl::UINT id;
};
// In image order: the channel, the warning.
constexpr RowIcon kRowIcons[] = {{"TessanLib", 3474}, {"Mossbank", 120}};

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CVimbra_CreateDCLFDlg, CRadioFileEditorDlg)
m.Control(qwl::BN_CLICKED, IDC_LOAD, &CVimbra_CreateDCLFDlg::OnLoad);
m.Control(qwl::BN_CLICKED, IDC_SAVE, &CVimbra_CreateDCLFDlg::OnSave);
m.Control(qwl::BN_CLICKED, IDC_DCF_ADD, &CVimbra_CreateDCLFDlg::OnAdd);
m.Control(qwl::BN_CLICKED, IDC_DCF_EDIT, &CVimbra_CreateDCLFDlg::OnEdit);
m.Control(qwl::BN_CLICKED, IDC_DCF_DELETE, &CVimbra_CreateDCLFDlg::OnDelete);
m.Notify(qwl::LVN_ITEMCHANGED, IDC_DCF_LIST, &CVimbra_CreateDCLFDlg::OnListItemChanged);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_DCF_LIST, &CVimbra_CreateDCLFDlg::OnListItemActivate);
QWL_END_MESSAGE_MAP()

CVimbra_CreateDCLFDlg::CVimbra_CreateDCLFDlg(qwl::Window* parent)
    : CRadioFileEditorDlg(FrequencyTemplate(IDD_DCLF), IDD_DCLF_WIDE, parent, kVimbraCreateDCLFDlgSetup) {
  AddFormLayout(*this, DclfForm());
}

void CVimbra_CreateDCLFDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CRadioFileEditorDlg::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_CALLSIGN, m_callsignEdit);
  qwl::DDX_Control(pDX, IDC_SERIAL, m_serialEdit);
  qwl::DDX_Text(pDX, IDC_CALLSIGN, m_callsign);
  qwl::DDV_MaxChars(pDX, m_callsign, kVimbraCreateDCLFDlgCallsignChars);
  qwl::DDX_Text(pDX, IDC_SERIAL, m_serial);
  qwl::DDV_MaxChars(pDX, m_serial, kVimbraCreateDCLFDlgSerialChars);
}

qwl::BOOL CVimbra_CreateDCLFDlg::OnInitDialog() {
  CRadioFileEditorDlg::OnInitDialog();
  if (!m_images.IsCreated()) {
    tessanlib::info::EnsureReceiverInfoResources();  // the library's icon 3474
    const int cx = pellard::GetSystemMetrics(kVimbraCreateDCLFDlgSmIconX);
    const int cy = pellard::GetSystemMetrics(kVimbraCreateDCLFDlgSmIconY);
    m_images.Create(cx, cy, kVimbraCreateDCLFDlgColor32Mask, 1, 1);
    for (const RowIcon& source : kRowIcons) {
      const qwl::ResourceModule* module = qwl::ResourceModule::Find(source.module);
      const qwl::IconResource* icon = module ? module->FindIcon(source.id) : nullptr;
      // A missing picture keeps its place, so the warning stays image 1.
      m_images.Add(icon && icon->render ? QIcon(QPixmap::fromImage(icon->render(std::max(cx, cy)))) : QIcon());
    }
  }
  m_list.SetImageList(&m_images, qwl::LVSIL_SMALL);
  InitList(kVimbraCreateDCLFDlgColumns);
  return qwl::TRUE;
}

void CVimbra_CreateDCLFDlg::SetChannelRow(int row, const Channel& channel) {
  m_list.SetItemText(row, 0, MHzText(channel.frequency));
  m_list.SetItemText(row, 1, ClfSpacingText(channel.spacing));
  m_list.SetItemText(row, 2, pellard::ustring::i64toa(sendrel::DBm2MilliWatt(channel.power)));
  m_list.SetItemImage(row, 0,
                      ClfChannelNeedsWarning(channel.frequency, channel.spacing) ? kImageWarning : kImageChannel);
}

void CVimbra_CreateDCLFDlg::AddRow(std::size_t index) {
  const int row = m_list.InsertItem(m_list.GetItemCount(), L"", kImageChannel);
  m_list.SetItemData(row, index);
  SetChannelRow(row, m_channels[index]);
}

void CVimbra_CreateDCLFDlg::FillList() {
  m_list.DeleteAllItems();
  for (std::size_t i = 0; i < m_channels.size(); ++i) AddRow(i);
  UpdateData(qwl::FALSE);
  OnListItemChanged(nullptr, nullptr);
}

bool CVimbra_CreateDCLFDlg::IsDuplicateChannel(const Channel& channel, int skip) const {
  for (std::size_t i = 0; i < m_channels.size(); ++i) {
    if (static_cast<int>(i) != skip && SameChannel(m_channels[i], channel)) return true;
  }
  return false;
}

void CVimbra_CreateDCLFDlg::OnAdd() {
  const auto full = [this] {
    if (m_channels.size() < kDclfMaxChannels) return false;
    qwl::AfxMessageBox(FrequencyText(IDS_DCLF_CHANNEL_LIMIT), pellard::MB_ICONERROR);
    return true;
  };
  if (full()) return;
  std::vector<Channel> added;
  CVimbra_CreateDCLFEntryMultiDlg entry(this, &added);
  if (entry.DoModal() != qwl::IDOK) return;
  for (const Channel& channel : added) {
    if (IsDuplicateChannel(channel, -1)) continue;
    if (full()) break;
    m_channels.push_back(channel);
    AddRow(m_channels.size() - 1);
  }
}

void CVimbra_CreateDCLFDlg::OnEdit() {
  const int row = SelectedRow();
  if (row < 0) return;
  const auto index = static_cast<std::size_t>(m_list.GetItemData(row));
  if (index >= m_channels.size()) return;
  Channel copy = m_channels[index];
  CVimbra_CreateDCLFEntryDlg entry(this, &copy);
  if (entry.DoModal() != qwl::IDOK) return;
  if (IsDuplicateChannel(copy, static_cast<int>(index))) {
    qwl::AfxMessageBox(FrequencyText(IDS_CHANNEL_DUPLICATE), pellard::MB_ICONERROR);
    return;
  }
  m_channels[index] = copy;
  SetChannelRow(row, copy);
}

void CVimbra_CreateDCLFDlg::DeleteRow(int row) {
  const auto index = static_cast<std::size_t>(m_list.GetItemData(row));
  if (index < m_channels.size()) m_channels.erase(m_channels.begin() + static_cast<std::ptrdiff_t>(index));
  FillList();
}

bool CVimbra_CreateDCLFDlg::PrepareSave() {
  return UpdateData(qwl::TRUE) != qwl::FALSE;
}

std::vector<std::uint8_t> CVimbra_CreateDCLFDlg::BuildFile() {
  const std::string text = ClfText(BuildDclfImage(DclfContent{1, m_serial, m_callsign, m_channels}));
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

ImageCheck CVimbra_CreateDCLFDlg::TakeFile(std::span<const std::uint8_t> file) {
  DclfContent content;
  const ImageCheck check = ParseDclfFile(file, content);
  if (check != ImageCheck::Ok) return check;
  m_channels = std::move(content.channels);
  m_callsign = std::move(content.callsign);
  m_serial = std::move(content.serial);
  FillList();
  return check;
}
