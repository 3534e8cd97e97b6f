#include "tessanlib/ports/ComUpdateDriverPP2.h"

#include <qwl/ddx.h>

#include <pellard/exception.h>

#include "quilmet/ListCtrlEx.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/ports/ComUpdateDriverResources.h"
#include "tessanlib/ports/driver/TPLStrings.h"

namespace {

using namespace tessanlib::driver;
using tessanlib::TplString;

constexpr wchar_t kComUpdateDriverPP2Source[] = L"ComUpdateDriverPP2";
constexpr int kFillLine = 88;
constexpr int kSelectLine = 152;
constexpr unsigned kComUpdateDriverPP2MateFactor = 5;
constexpr int kVersionWidth = 50;
constexpr int kDescriptionWidth = 100;

const quilmet::CContextHelpRegistar kComUpdateDriverPP2Help(typeid(CComUpdateDriverPP2));

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CComUpdateDriverPP2, CTessanPropertyPage)
m.Control(qwl::BN_CLICKED, IDC_DRV_HIDE_INCOMPATIBLE, &CComUpdateDriverPP2::OnHideIncompatible);
m.Notify(qwl::LVN_ITEMCHANGED, IDC_DRV_TEMPLATES, &CComUpdateDriverPP2::OnSelectionChanged);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_DRV_TEMPLATES, &CComUpdateDriverPP2::OnActivated);
QWL_END_MESSAGE_MAP()

CComUpdateDriverPP2::CComUpdateDriverPP2(ReceiverPtr receiver, tessanlib::CTPLFile* file)
    : CTessanPropertyPage(std::move(receiver), DriverTemplate(IDD_COM_UPDATE_DRIVER_PP2)), m_file(file) {
  AddControl(IDC_DRV_TEMPLATES, 0, 0, 1, 1);
  AddControl(IDC_DRV_HIDE_INCOMPATIBLE, 0, 1, 1, 0);
}

void CComUpdateDriverPP2::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_DRV_TEMPLATES, m_list);
  qwl::DDX_Check(pDX, IDC_DRV_HIDE_INCOMPATIBLE, m_hideIncompatible);
}

qwl::BOOL CComUpdateDriverPP2::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  m_list.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT);
  LoadDriverImages(m_images, {IDI_DRV_TEMPLATE});
  m_list.SetImageList(&m_images, qwl::LVSIL_SMALL);
  m_list.InsertColumn(0, TplString(tessanlib::IDS_DRIVER_COL_VERSION), qwl::LVCFMT_LEFT, kVersionWidth);
  m_list.InsertColumn(1, TplString(tessanlib::IDS_DRIVER_COL_DESCRIPTION), qwl::LVCFMT_LEFT, kDescriptionWidth);
  m_hideIncompatible = qwl::TRUE;
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

qwl::BOOL CComUpdateDriverPP2::OnSetActive() {
  const qwl::BOOL shown = CTessanPropertyPage::OnSetActive();
  FillDriverList();
  return shown;
}

corvel::CComModemId CComUpdateDriverPP2::ReadSlotId() const {
  // The mate's own cancel event: nothing but its time-out ends a wait on this thread.
  auto mate = std::make_shared<corvel::CZqvReceiverMate>(m_pReceiver, 0u, kComUpdateDriverPP2MateFactor);
  return corvel::CComModemId(mate, static_cast<unsigned>(m_file->GetPort()));
}

void CComUpdateDriverPP2::FillDriverList() {
  m_list.DeleteAllItems();
  m_rows.clear();
  try {
    const corvel::CComModemId id = ReadSlotId();
    const pellard::ustring key = pellard::ustring::format(L"%ls;%ls", id.GetModel1().c_str(), id.GetModel2().c_str());
    std::vector<tessanlib::CTPLFile::TEMPLATE_INFO> templates;
    m_file->GetTemplates(templates);
    for (const auto& t : templates) {
      if (m_hideIncompatible && pellard::CompareNoCase(t.name, key) != 0) continue;
      const int row = m_list.InsertItem(m_list.GetItemCount(), t.version, 0);
      m_list.SetItemText(row, 1, t.description);
      m_list.SetItemData(row, m_rows.size());
      m_rows.push_back(t.node);
    }
  } catch (const pellard::CStdException& e) {
    Fail(e, kFillLine);
    return;
  }
  quilmet::CListCtrlEx::AutosizeColumns(m_list, true);
  if (m_list.GetItemCount() == 1) {
    m_list.SetItemState(0, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
  }
  UpdateButtons();
}

int CComUpdateDriverPP2::SelectedRow() const {
  return m_list.GetNextItem(-1, qwl::LVNI_SELECTED);
}

void CComUpdateDriverPP2::UpdateButtons() {
  if (qwl::PropertySheet* sheet = GetParentSheet()) {
    sheet->SetWizardButtons(SelectedRow() >= 0 ? qwl::PSWIZB_BACK | qwl::PSWIZB_NEXT : qwl::PSWIZB_BACK);
  }
}

void CComUpdateDriverPP2::OnHideIncompatible() {
  m_hideIncompatible = IsDlgButtonChecked(IDC_DRV_HIDE_INCOMPATIBLE) ? qwl::TRUE : qwl::FALSE;
  FillDriverList();
}

void CComUpdateDriverPP2::OnSelectionChanged(qwl::NMHDR*, qwl::LRESULT* result) {
  *result = 0;
  UpdateButtons();
}

void CComUpdateDriverPP2::OnActivated(qwl::NMHDR*, qwl::LRESULT* result) {
  *result = 0;
  GetParentSheet()->PressButton(qwl::PSBTN_NEXT);
}

qwl::LRESULT CComUpdateDriverPP2::OnWizardNext() {
  const int row = SelectedRow();
  if (row < 0) return -1;
  try {
    const corvel::CComModemId id = ReadSlotId();
    m_file->SelectTemplate(m_rows.at(m_list.GetItemData(row)), static_cast<int>(id.GetPort()),
                           static_cast<int>(id.GetRate1()), static_cast<int>(id.GetRate2()));
  } catch (const pellard::CStdException& e) {
    Fail(e, kSelectLine);
    return -1;
  }
  return CTessanPropertyPage::OnWizardNext();
}

void CComUpdateDriverPP2::Fail(const pellard::CStdException& e, int line) {
  if (dynamic_cast<const pellard::ComError*>(&e)) {
    MessageBox(e.GetMessage(), {}, pellard::MB_ICONERROR);
  } else {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kComUpdateDriverPP2Source, line);
  }
  EndWindow(qwl::IDCANCEL);
}
