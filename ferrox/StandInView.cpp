#include "ferrox/StandInView.h"

#include "ferrox/FerroxResources.h"

namespace {
qwl::UINT Template() {
  ferrox::EnsureFerroxResources();
  return ferrox::IDD_FORMVIEW;
}
}  // namespace

CStandInView::CStandInView() : CResizableFormView(Template()) {}

void CStandInView::OnInitialUpdate() {
  CResizableFormView::OnInitialUpdate();
  if (!GetCaptionCtrl().m_hWnd) GetCaptionCtrl().Create(this, 0, ferrox::EnsureFerroxResources(), 0);
}

qwl::LRESULT CStandInView::WindowProc(qwl::UINT msg, qwl::WPARAM wParam, qwl::LPARAM lParam) {
  qwl::LRESULT result = 0;
  if (pellard::CCaptionEnabledWindow::OnWindowProc(msg, wParam, lParam, result)) return result;
  return CResizableFormView::WindowProc(msg, wParam, lParam);
}
