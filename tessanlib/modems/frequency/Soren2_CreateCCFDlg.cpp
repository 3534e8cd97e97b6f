#include "tessanlib/modems/frequency/Soren2_CreateCCFDlg.h"

#include <qwl/msgbox.h>

#include <pellard/winconst.h>

#include "tessanlib/modems/frequency/FrequencyFormat.h"
#include "tessanlib/modems/frequency/FrequencyResources.h"
#include "sendrel/radiofiles/PowerCodes.h"
#include "tessanlib/modems/frequency/Soren2_CreateCCFEntryDlg.h"

namespace {

using namespace tessanlib::frequency;

const quilmet::CContextHelpRegistar kSoren2CreateCCFDlgHelp(typeid(CSoren2_CreateCCFDlg));

constexpr CRadioFileEditorDlg::Setup kSoren2CreateCCFDlgSetup{
    {L"private\\CSoren2_CreateCCFDlg", L"CCFPath", L".ccf", IDS_CCF_FILTER},
    {IDC_CCF_LIST, IDC_CCF_EDIT, IDC_CCF_DELETE},
    L"Soren2_CreateCCFDlg",
    kCcfBytes,
    true,
    true,
};
constexpr qwl::UINT kSoren2CreateCCFDlgColumns[] = {IDS_COL_START, IDS_COL_END, IDS_COL_SPACINGS, IDS_COL_MAX_POWER};

// The allowed spacings of a band, in mask-bit order, one blank apart.
pellard::ustring Soren2CreateCCFDlgSpacingsText(std::uint32_t mask) {
  pellard::ustring text;
  for (const Soren2Spacing& s : kSoren2Spacings) {
    if (!(mask & s.maskBit)) continue;
    if (!text.empty()) text += L' ';
    text += KHzText(s.kHz);
  }
  return text;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CSoren2_CreateCCFDlg, CRadioFileEditorDlg)
m.Control(qwl::BN_CLICKED, IDC_LOAD, &CSoren2_CreateCCFDlg::OnLoad);
m.Control(qwl::BN_CLICKED, IDC_SAVE, &CSoren2_CreateCCFDlg::OnSave);
m.Control(qwl::BN_CLICKED, IDC_CCF_ADD, &CSoren2_CreateCCFDlg::OnAdd);
m.Control(qwl::BN_CLICKED, IDC_CCF_EDIT, &CSoren2_CreateCCFDlg::OnEdit);
m.Control(qwl::BN_CLICKED, IDC_CCF_DELETE, &CSoren2_CreateCCFDlg::OnDelete);
m.Notify(qwl::LVN_ITEMCHANGED, IDC_CCF_LIST, &CSoren2_CreateCCFDlg::OnListItemChanged);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_CCF_LIST, &CSoren2_CreateCCFDlg::OnListItemActivate);
QWL_END_MESSAGE_MAP()

CSoren2_CreateCCFDlg::CSoren2_CreateCCFDlg(qwl::Window* parent)
    : CRadioFileEditorDlg(FrequencyTemplate(IDD_CCF), IDD_CCF_WIDE, parent, kSoren2CreateCCFDlgSetup) {
  AddFormLayout(*this, CcfForm());
}

qwl::BOOL CSoren2_CreateCCFDlg::OnInitDialog() {
  CRadioFileEditorDlg::OnInitDialog();
  InitList(kSoren2CreateCCFDlgColumns);
  return qwl::TRUE;
}

void CSoren2_CreateCCFDlg::FillRow(int row, const CCF_BAND& band) {
  m_list.SetItemText(row, 0, MHzText(band.start));
  m_list.SetItemText(row, 1, MHzText(band.end));
  m_list.SetItemText(row, 2, Soren2CreateCCFDlgSpacingsText(band.spacingMask));
  m_list.SetItemText(row, 3, pellard::ustring::i64toa(sendrel::DBm2MilliWatt(band.maxPower)));
}

void CSoren2_CreateCCFDlg::FillList() {
  m_list.DeleteAllItems();
  for (std::size_t slot = 0; slot < kCcfSlots; ++slot) {
    if (m_image.bands[slot].IsEmpty()) continue;
    const int row = m_list.InsertItem(m_list.GetItemCount(), L"");
    FillRow(row, m_image.bands[slot]);
    m_list.SetItemData(row, slot);
  }
}

void CSoren2_CreateCCFDlg::OnAdd() {
  if (!m_image.FreeSlot()) {
    qwl::AfxMessageBox(FrequencyText(IDS_CCF_LIMIT), pellard::MB_ICONERROR);
    return;
  }
  CSoren2_CreateCCFEntryDlg entry(this, &m_image, CSoren2_CreateCCFEntryDlg::kNewBand);
  if (entry.DoModal() == qwl::IDOK) FillList();
}

void CSoren2_CreateCCFDlg::OnEdit() {
  const int row = SelectedRow();
  if (row < 0) return;
  const auto slot = static_cast<std::size_t>(m_list.GetItemData(row));
  if (slot >= kCcfSlots) return;
  CSoren2_CreateCCFEntryDlg entry(this, &m_image, static_cast<int>(slot));
  if (entry.DoModal() == qwl::IDOK) FillRow(row, m_image.bands[slot]);
}

void CSoren2_CreateCCFDlg::DeleteRow(int row) {
  const auto slot = static_cast<std::size_t>(m_list.GetItemData(row));
  if (slot < kCcfSlots) m_image.bands[slot] = CCF_BAND{};
  FillList();
}

std::vector<std::uint8_t> CSoren2_CreateCCFDlg::BuildFile() {
  return SealCcfImage(m_image);
}

ImageCheck CSoren2_CreateCCFDlg::TakeFile(std::span<const std::uint8_t> file) {
  CCF_IMAGE loaded;
  const ImageCheck check = ParseCcfImage(file, loaded);
  if (check != ImageCheck::Ok) return check;
  m_image = loaded;
  FillList();
  return check;
}
