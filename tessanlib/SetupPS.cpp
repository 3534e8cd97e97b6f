/*
 * Builds the setup sheet from five pages it holds as members, once their shared templates and
 * strings are registered.
 */
#include "tessanlib/SetupPS.h"

#include "tessanlib/SetupResources.h"

namespace {
// Runs while the base class's arguments are evaluated, so the caption string is registered before
// the sheet's constructor gets its id and before the page members are built.
qwl::UINT SetupPSCaption() {
  tessanlib::EnsureSetupResources();
  return tessanlib::IDS_SETUP;
}
}  // namespace

CSetupPS::CSetupPS(qwl::Window* parent, qwl::UINT selectPage)
    : CResizablePropertySheet(SetupPSCaption(), parent, selectPage, 0, nullptr) {
  m_psh.dwFlags |= qwl::PSH_NOAPPLYNOW;
  AddPage(&m_UIPage);
  AddPage(&m_ReceiverPage);
  AddPage(&m_StatusPage);
  AddPage(&m_ModemsPage);
  AddPage(&m_AdvancedPage);
}
