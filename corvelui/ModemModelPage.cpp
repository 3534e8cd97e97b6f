/*
 * Lists the models of the modem registry and keeps the sheet's model id in step with the chosen
 * row. Fill builds and sorts the list once at initialisation; after that, item change
 * notifications lead to UpdateSelection, which sets both the id and the OK button. Each row
 * carries its registry index as item data, and that index is the link back to the model when
 * sorting and selecting.
 */
#include "corvelui/ModemModelPage.h"

#include <cwchar>

#include <qwl/screen.h>

#include <pellard/exception.h>

#include "corvelui/CorvelUIApp.h"
#include "corvelui/DetectResources.h"

namespace {

const quilmet::CContextHelpRegistar kModemModelPageHelp(typeid(CConnectToModem_ModemModelPP));

constexpr wchar_t kModemModelPageSource[] = L"ConnectToModem_ModemModelPP";

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CConnectToModem_ModemModelPP, quilmet::CResizablePropertyPage)
m.Notify(qwl::LVN_ITEMCHANGED, IDC_MODEM_LIST, &CConnectToModem_ModemModelPP::OnItemChanged);
QWL_END_MESSAGE_MAP()

CConnectToModem_ModemModelPP::CConnectToModem_ModemModelPP(pellard::ustring* modemId)
    : CResizablePropertyPage(IDD_MODEM_MODEL), m_pModemId(modemId) {
  AddControl(IDC_MODEM_LIST, 0, 0, 1, 1);
}

void CConnectToModem_ModemModelPP::DoDataExchange(qwl::DataExchange* pDX) {
  CResizablePropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_MODEM_LIST, m_list);
}

qwl::BOOL CConnectToModem_ModemModelPP::OnInitDialog() {
  CResizablePropertyPage::OnInitDialog();
  try {
    Fill();
  } catch (const pellard::CStdException& e) {
    Fail(e, __LINE__);
  }
  return qwl::TRUE;
}

void CConnectToModem_ModemModelPP::Fill() {
  const auto* module = CorvelUIModule();
  m_list.SetExtendedStyle(qwl::LVS_EX_GRIDLINES | qwl::LVS_EX_SUBITEMIMAGES | qwl::LVS_EX_FULLROWSELECT);
  m_list.InsertColumn(0, module->LoadString(IDS_MANUFACTURER), qwl::LVCFMT_LEFT, 1);
  m_list.InsertColumn(1, module->LoadString(IDS_MODEL), qwl::LVCFMT_LEFT, 1);
  // The image list is a member and outlives the list's window, so it is built only the first time.
  if (!m_images.IsCreated()) {
    const int cx = pellard::GetSystemMetrics(qwl::SM_CXSMICON);
    const int cy = pellard::GetSystemMetrics(qwl::SM_CYSMICON);
    m_images.Create(cx, cy, qwl::ILC_COLOR32 | qwl::ILC_MASK, 2, 1);
    pellard::CIcon icon;
    icon.LoadFromResource(module, IDI_MODEM_ROW, cx);
    m_images.Add(icon.icon());
  }
  m_list.SetImageList(&m_images, qwl::LVSIL_SMALL);
  // Must be set before the rows are inserted and sorted: CompareModels and UpdateSelection both
  // look models up through it.
  m_pRegistry = corvel::IModemRegistry::CreateInstance();
  for (unsigned i = 0; i < m_pRegistry->GetCount(); ++i) {
    const corvel::IModem* model = m_pRegistry->GetAt(i);
    // Null entries are skipped, so row and registry index can differ: with index 1 null out of
    // three, rows 0 and 1 carry 0 and 2. Sorting then moves rows as well, hence the item data.
    if (!model) continue;
    const int row = m_list.InsertItem(m_list.GetItemCount(), model->GetManufacturer(), 0);
    m_list.SetItemText(row, 1, model->GetModel());
    m_list.SetItemData(row, i);
  }
  m_list.SortItems(&CConnectToModem_ModemModelPP::CompareModels, reinterpret_cast<std::uintptr_t>(this));
  quilmet::CListCtrlEx::AutosizeColumns(m_list, true);
  // Puts the id and the OK button into a matching state before the user has touched the list.
  UpdateSelection();
}

// The order is by character code, so "Zeta" comes before "alpha". The third argument is the page
// itself, passed through as an integer because the callback is static.
int CConnectToModem_ModemModelPP::CompareModels(std::uintptr_t index1, std::uintptr_t index2, std::uintptr_t page) {
  const auto* self = reinterpret_cast<CConnectToModem_ModemModelPP*>(page);
  const corvel::IModem* a = self->m_pRegistry->GetAt(static_cast<unsigned>(index1));
  const corvel::IModem* b = self->m_pRegistry->GetAt(static_cast<unsigned>(index2));
  if (!a || !b) return 0;
  const int byMaker = std::wcscmp(a->GetManufacturer().c_str(), b->GetManufacturer().c_str());
  return byMaker != 0 ? byMaker : std::wcscmp(a->GetModel().c_str(), b->GetModel().c_str());
}

// Failures are reported here, so that no CStdException leaves the notification handler.
void CConnectToModem_ModemModelPP::OnItemChanged(qwl::NMHDR*, qwl::LRESULT* result) {
  try {
    UpdateSelection();
  } catch (const pellard::CStdException& e) {
    Fail(e, __LINE__);
  }
  if (result) *result = 0;
}

void CConnectToModem_ModemModelPP::UpdateSelection() {
  // Both flags must hold for the same row; a row that has the focus but is not selected does not
  // count and gives -1.
  const int row = m_list.GetNextItem(-1, qwl::LVNI_SELECTED | qwl::LVNI_FOCUSED);
  GetPSheet().GetCaptionCtrl().EnableButton(pellard::CCaptionCtrl::kButtonOK, row >= 0 ? qwl::TRUE : qwl::FALSE);
  if (row < 0) {
    m_pModemId->clear();
    return;
  }
  if (const corvel::IModem* model = m_pRegistry->GetAt(static_cast<unsigned>(m_list.GetItemData(row))))
    *m_pModemId = model->GetId();
}

void CConnectToModem_ModemModelPP::Fail(const pellard::CStdException& error, int line) {
  error.ReportError(m_hWnd, pellard::MB_ICONERROR, kModemModelPageSource, line);
  // Ends the whole sheet, not just this page, so its DoModal returns IDCANCEL.
  GetPSheet().EndDialog(qwl::IDCANCEL);
}
