/*
 * Reads the receiver's settings on a worker thread and shows them for ticking. OnInitDialog sizes
 * the bar and starts the worker, which fills a copy of the tree, publishes it and posts
 * NOTICE_FINISHED. The message handler then shows the tree and turns Next on. Leaving with Next
 * stores the selection before the base moves on.
 */
#include "tessanlib/settingsfile/ReceiverSettingsExport_SelectParametersPP.h"

#include <typeinfo>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/settingsfile/SettingsWizardResources.h"

namespace {

using namespace tessanlib::settingsfile;

const CSettingsTreePage::Kind kReceiverSettingsExportSelectParametersPPKind = {
    IDD_SETTINGS_EXPORT_PARAMETERS,
    false,
    &MIVO2JSON::Attributes::doNotExportByDefault,
    CReceiverSettingsExport_SelectParametersPP::NOTICE_POSITION,
    L"ReceiverSettingsExport_SelectParametersPP",
    CReceiverSettingsExport_SelectParametersPP::kFailureLine,
    &CReceiverSettingsExport_SelectParametersPP::s_valuesShown,
};

const quilmet::CContextHelpRegistar kReceiverSettingsExportSelectParametersPPHelp(typeid(CReceiverSettingsExport_SelectParametersPP));

}  // namespace

bool CReceiverSettingsExport_SelectParametersPP::s_valuesShown = false;

QWL_BEGIN_MESSAGE_MAP(CReceiverSettingsExport_SelectParametersPP, CSettingsTreePage)
m.Message(CSettingsTreePage::WM_SETTINGS_TASK_NOTIFY, &CReceiverSettingsExport_SelectParametersPP::OnTaskNotify);
QWL_END_MESSAGE_MAP()

CReceiverSettingsExport_SelectParametersPP::CReceiverSettingsExport_SelectParametersPP(
    ReceiverPtr receiver, CSettingsRoot* root)
    : CSettingsTreePage(std::move(receiver), kReceiverSettingsExportSelectParametersPPKind, root) {}

qwl::BOOL CReceiverSettingsExport_SelectParametersPP::OnInitDialog() {
  CSettingsTreePage::OnInitDialog();
  // Without a loaded dictionary there is nothing to count or read, so no worker starts and the
  // dialog opens as it is.
  if (!IsLoaded()) return qwl::TRUE;
  // The bar ends full: it counts what the read walks, the copy of "/Receiver".
  const auto receiver = std::dynamic_pointer_cast<MIVO2JSON::Object>(GetDictionary().Find("/Receiver"));
  Bar().SetRange32(0, receiver ? static_cast<int>(receiver->CountVariables()) : 0);
  Bar().SetPos(0);
  StartBackgroundTask();
  return qwl::TRUE;
}

qwl::BOOL CReceiverSettingsExport_SelectParametersPP::OnSetActive() {
  // On the first showing the read has no result yet and 0 turns the buttons off; coming back from
  // the file page, the tree exists and Next is on at once.
  if (GetParentSheet()) GetParentSheet()->SetWizardButtons(HasTree() ? qwl::PSWIZB_NEXT : 0);
  return CSettingsTreePage::OnSetActive();
}

qwl::LRESULT CReceiverSettingsExport_SelectParametersPP::OnWizardNext() {
  StoreTopSelection();
  return CSettingsTreePage::OnWizardNext();
}

qwl::DWORD CReceiverSettingsExport_SelectParametersPP::BackgroundTask() {
  try {
    // The worker fills this copy by itself; the page gets it only through Publish, so a half-read
    // tree is not shown.
    std::shared_ptr<MIVO2JSON::Object> copy = CopyReceiver();
    if (!copy) return 0;
    StartReading(*copy);
    copy->ReadFromReceiver(Accessor(), &CSettingsTreePage::ReportProgress, static_cast<CSettingsTreePage*>(this), true,
                           false, false);
    // A stopped read leaves no tree: the page is going.
    if (m_evStop.IsSet()) return 0;
    Publish(std::move(copy));
    // Posted after Publish, because the handler shows the published tree as soon as the notice
    // arrives.
    PostMessage(WM_SETTINGS_TASK_NOTIFY, NOTICE_FINISHED, 0);
  } catch (const pellard::CStdException& e) {
    Fail(e);
  }
  return 0;
}

qwl::LRESULT CReceiverSettingsExport_SelectParametersPP::OnTaskNotify(qwl::WPARAM wParam, qwl::LPARAM lParam) {
  if (wParam == NOTICE_POSITION) {
    // For this notice lParam carries the position of the bar.
    ShowPosition(static_cast<std::size_t>(lParam));
  } else if (wParam == NOTICE_FINISHED) {
    ShowTree();
    if (GetParentSheet()) GetParentSheet()->SetWizardButtons(HasTree() ? qwl::PSWIZB_NEXT : 0);
  }
  return 0;
}
