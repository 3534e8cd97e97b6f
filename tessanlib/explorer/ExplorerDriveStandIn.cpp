/*
 * Builds a form view around one list control, making sure of the dialog resources before the base
 * constructor receives the template id and binding the list during data exchange.
 */
#include "tessanlib/explorer/ExplorerDriveStandIn.h"

#include "qwl/ddx.h"
#include "tessanlib/explorer/ExplorerResources.h"

namespace {

using namespace tessanlib::explorer;

qwl::UINT Template() {
  EnsureExplorerResources();
  return IDD_EXPLORER_STANDIN;
}

}  // namespace

CExplorerDriveStandIn::CExplorerDriveStandIn() : quilmet::CResizableFormView(Template()) {
  AddControl(int(IDC_EXPLORER_LIST), 0, 0, 1, 1);
}

void CExplorerDriveStandIn::DoDataExchange(qwl::DataExchange* pDX) {
  quilmet::CResizableFormView::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_EXPLORER_LIST), m_list);
}
