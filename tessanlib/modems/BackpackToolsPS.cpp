#include "tessanlib/modems/BackpackToolsPS.h"

#include <qwl/msgbox.h>
#include <qwl/waitcursor.h>

#include <brackel/brackel.h>

#include <pellard/exception.h>
#include <pellard/winconst.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/modems/BackpackResources.h"

namespace {

using namespace tessanlib::backpack;

qwl::UINT BackpackToolsPSCaption() {
  EnsureBackpackResources();
  return IDS_BACKPACK_TOOLS;
}

// A backpack model whose receiver answers.
bool BackpackAnswers() {
  if (!brackel::CUniversalLumo::IsHC7400() && !brackel::CUniversalLumo::IsCorrin()) return false;
  try {
    qwl::CWaitCursor wait;
    brackel::CUniversalLumo lumo;
    (void)lumo.Ref().Receiver_GetPowerState();
    return true;
  } catch (const pellard::CStdException&) {
    return false;
  }
}

}  // namespace

CBackpackToolsPS::CBackpackToolsPS(qwl::Window* parent, qwl::UINT selectPage)
    : CResizablePropertySheet(BackpackToolsPSCaption(), parent, selectPage, 0, nullptr),
      m_receiverPage(std::make_unique<CBackpackToolsReceiverPP>()) {
  AddPage(m_receiverPage.get());
}

CBackpackToolsPS::~CBackpackToolsPS() = default;

qwl::INT_PTR CBackpackToolsPS::DoModal() {
  if (!BackpackAnswers()) {
    qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_NO_BACKPACK), pellard::MB_ICONERROR);
    return qwl::IDCANCEL;
  }
  return CResizablePropertySheet::DoModal();
}

qwl::BOOL CBackpackToolsPS::OnInitDialog() {
  qwl::CWaitCursor wait;
  return CResizablePropertySheet::OnInitDialog();
}
