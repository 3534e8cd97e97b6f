/*
 * Gives the setup pages their templates, layout and OK handling, and leaves reading and writing
 * values to each derived page's Store.
 */
#include "tessanlib/SetupPage.h"

#include <qwl/screen.h>

#include "tessanlib/SetupResources.h"

namespace {
// Returns the id unchanged; the call exists to register the templates before the base constructor
// receives an id.
qwl::UINT SetupPageTemplate(qwl::UINT id) {
  tessanlib::EnsureSetupResources();
  return id;
}
}  // namespace

CSetupPage::CSetupPage(qwl::UINT portraitTemplate, qwl::UINT wideTemplate)
    : CResizablePropertyPage(SetupPageTemplate(portraitTemplate), wideTemplate) {
  // The portrait id is the key to the control table in both orientations; the flag only selects
  // which layout rules apply.
  tessanlib::AddSetupLayout(*this, portraitTemplate, pellard::IsWideScreen());
}

qwl::BOOL CSetupPage::OnApply() {
  if (!Store()) return qwl::FALSE;
  return CResizablePropertyPage::OnApply();
}

void CSetupPage::OnOK() {
  if (Store()) CResizablePropertyPage::OnOK();
}
