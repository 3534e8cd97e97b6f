#include "tessanlib/sensors/LumoToolsPS.h"

#include "brackel/brackel.h"
#include "qwl/waitcursor.h"
#include "tessanlib/sensors/ElcResources.h"

namespace {

qwl::UINT LumoToolsPSCaption() {
  tessanlib::sensors::EnsureElcResources();
  return tessanlib::sensors::IDS_LUMO_TOOLS;
}

}  // namespace

CLumoToolsPS::CLumoToolsPS(qwl::Window* parent, qwl::UINT selectPage)
    : CResizablePropertySheet(LumoToolsPSCaption(), parent, selectPage, 0, nullptr),
      m_receiverPage(std::make_unique<CLumoToolsReceiverPP>()) {
  AddPage(m_receiverPage.get());
  if (brackel::CUniversalLumo::IsLumoX()) {
    m_modemPage = std::make_unique<CLumoToolsModemPP>();
    AddPage(m_modemPage.get());
  }
  m_compassPage = std::make_unique<CLumoToolsCompassPP>();
  AddPage(m_compassPage.get());
}

CLumoToolsPS::~CLumoToolsPS() = default;

qwl::BOOL CLumoToolsPS::OnInitDialog() {
  qwl::CWaitCursor wait;
  return CResizablePropertySheet::OnInitDialog();
}
