/*
 * Drives the parameter choice from activation to Next. Each activation empties the tree and starts
 * a worker, which applies the parsed file to a tree copy, reads the receiver into it, applies the
 * file again and publishes the result. The worker touches no control itself: it posts notices,
 * which the UI thread turns into bar movement, the filled tree and the state of the Next button.
 * Next then writes the ticks into the published tree.
 */
#include "tessanlib/settingsfile/ReceiverSettingsImport_SelectParametersPP.h"

#include <rapidjson/document.h>

#include <typeinfo>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/settingsfile/SettingsWizardResources.h"

namespace {

using namespace tessanlib::settingsfile;

const CSettingsTreePage::Kind kReceiverSettingsImportSelectParametersPPKind = {
    IDD_SETTINGS_IMPORT_PARAMETERS,
    true,
    &MIVO2JSON::Attributes::doNotImportByDefault,
    CReceiverSettingsImport_SelectParametersPP::NOTICE_POSITION,
    L"ReceiverSettingsImport_SelectParametersPP",
    CReceiverSettingsImport_SelectParametersPP::kFailureLine,
    &CReceiverSettingsImport_SelectParametersPP::s_valuesShown,
};

const quilmet::CContextHelpRegistar kReceiverSettingsImportSelectParametersPPHelp(typeid(CReceiverSettingsImport_SelectParametersPP));

}  // namespace

// Static, so the choice to show values outlasts the page object; it starts with names alone.
bool CReceiverSettingsImport_SelectParametersPP::s_valuesShown = false;

QWL_BEGIN_MESSAGE_MAP(CReceiverSettingsImport_SelectParametersPP, CSettingsTreePage)
m.Message(CSettingsTreePage::WM_SETTINGS_TASK_NOTIFY, &CReceiverSettingsImport_SelectParametersPP::OnTaskNotify);
m.Notify(qwl::TVN_ITEMCHANGED, IDC_SETTINGS_TREE, &CReceiverSettingsImport_SelectParametersPP::OnTreeItemChanged);
QWL_END_MESSAGE_MAP()

CReceiverSettingsImport_SelectParametersPP::CReceiverSettingsImport_SelectParametersPP(
    ReceiverPtr receiver, CSettingsRoot* root, rapidjson::Document* document)
    : CSettingsTreePage(std::move(receiver), kReceiverSettingsImportSelectParametersPPKind, root), m_Document(document) {}

qwl::BOOL CReceiverSettingsImport_SelectParametersPP::OnSetActive() {
  // The items carry raw pointers into the published tree, so they must go before Publish drops the
  // shared reference to it.
  Tree().DeleteAllItems();
  Bar().SetPos(0);
  // The tree of an earlier file goes: Next waits for this file's (the progress page keeps its own).
  Publish(nullptr);
  if (IsLoaded()) StartBackgroundTask();
  UpdateWizardButtons();
  return CSettingsTreePage::OnSetActive();
}

qwl::LRESULT CReceiverSettingsImport_SelectParametersPP::OnWizardBack() {
  // The file page parses into the document this read uses.
  StopBackgroundTask();
  return CSettingsTreePage::OnWizardBack();
}

qwl::LRESULT CReceiverSettingsImport_SelectParametersPP::OnWizardNext() {
  // An import that would write nothing is not started (Next is greyed then; this holds also
  // against a Next that came before the button followed).
  if (!HasTree() || !AnythingTicked()) return -1;
  StoreTopSelection();
  return CSettingsTreePage::OnWizardNext();
}

bool CReceiverSettingsImport_SelectParametersPP::AnythingTicked() {
  const qwl::HTREEITEM top = Tree().GetRootItem();
  // Compared with unchecked alone, so a top item that is only partly ticked counts too.
  return top && Tree().GetCheckboxState(top) != quilmet::CThreeStateTreeCtrl::cbsUnchecked;
}

void CReceiverSettingsImport_SelectParametersPP::UpdateWizardButtons() {
  const bool next = HasTree() && AnythingTicked();
  if (GetParentSheet()) GetParentSheet()->SetWizardButtons(qwl::PSWIZB_BACK | (next ? qwl::PSWIZB_NEXT : 0));
}

void CReceiverSettingsImport_SelectParametersPP::OnTreeItemChanged(qwl::NMHDR*, qwl::LRESULT* result) {
  // The wizard buttons belong to the sheet, so a change in this tree while another page is active
  // must not alter them.
  if (GetParentSheet() && GetParentSheet()->GetActivePage() == this) UpdateWizardButtons();
  *result = 0;
}

qwl::DWORD CReceiverSettingsImport_SelectParametersPP::BackgroundTask() {
  try {
    std::shared_ptr<MIVO2JSON::Object> copy = CopyReceiver();
    if (!copy || !m_Document) return 0;
    MIVO2JSON::Object::FromJSON(*copy, *m_Document, true, true);
    PostMessage(WM_SETTINGS_TASK_NOTIFY, NOTICE_RANGE, static_cast<qwl::LPARAM>(copy->CountVariables()));
    StartReading(*copy);
    copy->ReadFromReceiver(Accessor(), &CSettingsTreePage::ReportProgress, static_cast<CSettingsTreePage*>(this), true,
                           true, true);
    // A stopped read publishes nothing: the root stays null from OnSetActive and Next remains
    // unavailable.
    if (m_evStop.IsSet()) return 0;
    // The read worked on the same copy, so the file is applied once more to have the last word in
    // what is published.
    MIVO2JSON::Object::FromJSON(*copy, *m_Document, true, true);
    // Publishing comes before the finished notice because ShowTree fetches the tree from the
    // shared root; in the other order it could find null and show nothing.
    Publish(std::move(copy));
    PostMessage(WM_SETTINGS_TASK_NOTIFY, NOTICE_FINISHED, 0);
  } catch (const pellard::CStdException& e) {
    Fail(e);
  }
  return 0;
}

qwl::LRESULT CReceiverSettingsImport_SelectParametersPP::OnTaskNotify(qwl::WPARAM wParam, qwl::LPARAM lParam) {
  switch (wParam) {
    case NOTICE_RANGE:
      Bar().SetRange32(0, static_cast<int>(lParam));
      break;
    case NOTICE_POSITION:
      ShowPosition(static_cast<std::size_t>(lParam));
      break;
    case NOTICE_FINISHED:
      ShowTree();
      if (GetParentSheet() && GetParentSheet()->GetActivePage() == this) UpdateWizardButtons();
      break;
    default:
      break;
  }
  return 0;
}
