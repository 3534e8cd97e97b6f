/*
 * Asks for a target path and, on Finish, writes the tree that the parameter page left in the
 * shared holder. Finish checks for a path and a tree, asks about settings without a value, writes,
 * and then reports the result. A FALSE from one of these steps keeps the wizard open for another
 * try. The path is stored when the window is destroyed, not at Finish.
 */
#include "tessanlib/settingsfile/ReceiverSettingsExport_SelectFilePP.h"

#include <qwl/filedlg.h>
#include <qwl/msgbox.h>

#include "pellard/exception.h"
#include "quilmet/ResizableWnd.h"
#include "tessanlib/settingsfile/Object.h"
#include "tessanlib/settingsfile/SettingsFile.h"
#include "tessanlib/settingsfile/SettingsFileResources.h"
#include "tessanlib/settingsfile/SettingsTreePage.h"
#include "tessanlib/settingsfile/SettingsWizardResources.h"

namespace {

using namespace tessanlib::settingsfile;

// Passed to ReportError as the place of the failure; both values are fixed and do not follow
// changes to the code.
constexpr wchar_t kReceiverSettingsExportSelectFilePPSource[] = L"ReceiverSettingsExport_SelectFilePP";
constexpr int kWriteErrorLine = 95;

// The two button sets differ only in Finish, which is enabled in the first and disabled in the
// second.
constexpr CSettingsFilePage::Kind kReceiverSettingsExportSelectFilePPKind = {
    IDD_SETTINGS_EXPORT_FILE,    L"private\\CReceiverSettingsExport_SelectFilePP",
    false,                       qwl::OFN_OVERWRITEPROMPT,
    qwl::PSWIZB_BACK | qwl::PSWIZB_FINISH, qwl::PSWIZB_BACK | qwl::PSWIZB_DISABLEDFINISH,
};

const quilmet::CContextHelpRegistar kReceiverSettingsExportSelectFilePPHelp(typeid(CReceiverSettingsExport_SelectFilePP));

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CReceiverSettingsExport_SelectFilePP, CSettingsFilePage)
m.Message(qwl::WM_DESTROY, &CReceiverSettingsExport_SelectFilePP::OnDestroy);
QWL_END_MESSAGE_MAP()

CReceiverSettingsExport_SelectFilePP::CReceiverSettingsExport_SelectFilePP(ReceiverPtr receiver,
                                                                           CSettingsRoot& tree)
    : CSettingsFilePage(std::move(receiver), kReceiverSettingsExportSelectFilePPKind), m_pRoot(tree) {}

qwl::BOOL CReceiverSettingsExport_SelectFilePP::OnWizardFinish() {
  const pellard::ustring path = GetPath();
  // The parameter page gives the wizard its tree before this page can be reached.
  const std::shared_ptr<MIVO2JSON::Object> root = m_pRoot.Get();
  // Without a path or a tree the page stays and no message is shown.
  if (path.empty() || !root) return qwl::FALSE;
  // A file that lacks ticked settings the receiver did not answer for is saved only when the
  // person says so, and never said to be complete.
  const pellard::ustring missing = NotReadGroups(*root, true);
  // No is the default button, so pressing Enter does not save an incomplete file.
  if (!missing.empty() &&
      qwl::AfxMessageBox(pellard::ustring::format(SettingsWizardText(IDS_SETTINGS_SAVE_INCOMPLETE), missing),
                         pellard::MB_YESNO | pellard::MB_ICONWARNING | pellard::MB_DEFBUTTON2) != qwl::IDYES) {
    return qwl::FALSE;
  }
  try {
    MIVO2JSON::WriteSettingsFile(path, *root);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kReceiverSettingsExportSelectFilePPSource, kWriteErrorLine);
    return qwl::FALSE;
  }
  // The list was made before the write, so this message names the same groups the user agreed to
  // leave out.
  if (missing.empty()) {
    qwl::AfxMessageBox(SettingsFileText(IDS_SETTINGS_SAVED), pellard::MB_ICONINFORMATION);
  } else {
    qwl::AfxMessageBox(pellard::ustring::format(SettingsWizardText(IDS_SETTINGS_SAVED_INCOMPLETE), missing),
                       pellard::MB_ICONWARNING);
  }
  return CSettingsFilePage::OnWizardFinish();
}

void CReceiverSettingsExport_SelectFilePP::OnDestroy() {
  // Without an edit control there is no text to take a path from.
  if (HasEdit()) RememberPath();
  CSettingsFilePage::OnDestroy();
}
