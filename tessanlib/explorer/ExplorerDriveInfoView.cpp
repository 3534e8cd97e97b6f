/*
 * Shows the rows that DriveProperties builds for a drive in a two-column report list.
 * OnInitialUpdate has to run first, since it binds the list control and adds the columns;
 * ShowDrive then replaces the rows at each call. The cache is looked up anew each time through the
 * page that holds the view.
 */
#include "tessanlib/explorer/ExplorerDriveInfoView.h"

#include "pellard/translator.h"
#include "qwl/ddx.h"
#include "tessanlib/explorer/ExplorerFilesPP.h"
#include "tessanlib/explorer/ExplorerResources.h"

namespace {

using namespace tessanlib::explorer;

qwl::UINT ExplorerDriveInfoViewTemplate() {
  EnsureExplorerResources();
  return IDD_EXPLORER_DRIVE_INFO;
}

}  // namespace

CExplorerDriveInfoView::CExplorerDriveInfoView() : quilmet::CResizableFormView(ExplorerDriveInfoViewTemplate()) {
  AddControl(int(IDC_DRIVE_LIST), 0, 0, 1, 1);
}

void CExplorerDriveInfoView::DoDataExchange(qwl::DataExchange* pDX) {
  quilmet::CResizableFormView::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_DRIVE_LIST), m_list);
}

void CExplorerDriveInfoView::OnInitialUpdate() {
  quilmet::CResizableFormView::OnInitialUpdate();
  // Runs DoDataExchange, which attaches m_list to its control; the style and column calls below
  // need that window.
  UpdateData(qwl::FALSE);
  m_list.ModifyStyle(qwl::LVS_TYPEMASK, qwl::LVS_REPORT | qwl::LVS_NOSORTHEADER);
  const pellard::CTranslator& t = pellard::CTranslatorInstance::Ref();
  m_list.InsertColumn(0, t.Xlate(L"Name"), qwl::LVCFMT_LEFT, 100);
  m_list.InsertColumn(1, t.Xlate(L"Value"), qwl::LVCFMT_LEFT, 100);
}

void CExplorerDriveInfoView::ShowDrive(wchar_t letter) {
  if (!m_list.m_hWnd) return;
  const CExplorerFilesPP* page = CExplorerFilesPP::Of(this);
  // Without a page or a receiver the cache is null, and DriveProperties then returns no rows, so
  // the list is emptied.
  corvel::IFirmwareCache* cache = page && page->GetReceiver() ? page->GetReceiver()->GetFirmwareCache() : nullptr;
  m_list.SetRows(letter == 0 ? std::vector<PROPERTY_ROW>{} : DriveProperties(cache, letter));
}
