/*
 * Takes a path from the user and, on Next, parses that file into the document it was given by
 * pointer. OnWizardNext returns -1 on each failure, which keeps the page in view, and calls the
 * base only after a good parse. The document belongs to the caller and must outlive the page.
 */
#include "tessanlib/settingsfile/ReceiverSettingsImport_SelectFilePP.h"

#include <qwl/filedlg.h>
#include <qwl/msgbox.h>
#include <qwl/waitcursor.h>

#include <rapidjson/document.h>

#include "pellard/exception.h"
#include "quilmet/ResizableWnd.h"
#include "tessanlib/settingsfile/SettingsFile.h"
#include "tessanlib/settingsfile/SettingsFileResources.h"

namespace {

using namespace tessanlib::settingsfile;

constexpr wchar_t kReceiverSettingsImportSelectFilePPSource[] = L"ReceiverSettingsImport_SelectFilePP";
constexpr int kReadErrorLine = 115;

// The first button set holds Next alone and the second is empty; as the first page it offers no
// Back.
constexpr CSettingsFilePage::Kind kReceiverSettingsImportSelectFilePPKind = {
    IDD_SETTINGS_IMPORT_FILE, L"private\\CReceiverSettingsImport_SelectFilePP", true, qwl::OFN_FILEMUSTEXIST,
    qwl::PSWIZB_NEXT,         0,
};

const quilmet::CContextHelpRegistar kReceiverSettingsImportSelectFilePPHelp(typeid(CReceiverSettingsImport_SelectFilePP));

}  // namespace

CReceiverSettingsImport_SelectFilePP::CReceiverSettingsImport_SelectFilePP(ReceiverPtr receiver,
                                                                           CSettingsRoot& tree,
                                                                           rapidjson::Document* document)
    : CSettingsFilePage(std::move(receiver), kReceiverSettingsImportSelectFilePPKind), m_pRoot(tree), m_Document(document) {}

qwl::LRESULT CReceiverSettingsImport_SelectFilePP::OnWizardNext() {
  const pellard::ustring path = GetPath();
  // No message is shown here; the page just stays.
  if (path.empty() || !m_Document) return -1;
  bool parsed = false;
  try {
    // Its scope is the try block, so the wait cursor is gone before an error message appears.
    qwl::CWaitCursor wait;
    parsed = MIVO2JSON::ReadSettingsFile(path, *m_Document);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kReceiverSettingsImportSelectFilePPSource, kReadErrorLine);
    return -1;
  }
  // Reading fails in two ways: an exception, reported above with its own text, or false for
  // content that is not accepted.
  if (!parsed) {
    // An empty file too: the page says why it stays.
    qwl::AfxMessageBox(SettingsFileText(IDS_SETTINGS_UNPARSABLE), pellard::MB_ICONERROR);
    return -1;
  }
  RememberPath();
  return CSettingsFilePage::OnWizardNext();
}
