/*
 * Runs file choice, parameter choice and writing as three pages that share one tree and one parsed
 * document. The Cancel command and the close box both pass through MayClose, which holds them back
 * while the progress page writes. A Yes only requests a stop, since the worker ends later and its
 * results should stay in view.
 */
#include "tessanlib/settingsfile/ReceiverSettingsImportWizard.h"

#include <qwl/msgbox.h>

#include "tessanlib/TessanLibDoc.h"
#include "tessanlib/settingsfile/Object.h"
#include "tessanlib/settingsfile/SettingsWizardResources.h"

using namespace tessanlib::settingsfile;

QWL_BEGIN_MESSAGE_MAP(CReceiverSettingsImportWizard, CTessanPropertySheet)
m.Message(qwl::WM_SYSCOMMAND, &CReceiverSettingsImportWizard::OnSysCommandMsg);
QWL_END_MESSAGE_MAP()

CReceiverSettingsImportWizard::CReceiverSettingsImportWizard(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanPropertySheet(receiver, IDS_SETTINGS_IMPORT, parent, 0, 0, nullptr),
      m_pageFile(receiver, m_pRoot, &m_Document),
      m_pageParameters(receiver, &m_pRoot, &m_Document),
      m_pageProgress(receiver, &m_pRoot) {
  SetTitle(SettingsWizardText(IDS_SETTINGS_IMPORT));
  SetWizardMode();
  AddPage(&m_pageFile);
  AddPage(&m_pageParameters);
  AddPage(&m_pageProgress);
}

CReceiverSettingsImportWizard::~CReceiverSettingsImportWizard() = default;

bool CReceiverSettingsImportWizard::MayClose() {
  if (!m_pageProgress.IsWriting()) return true;
  // Asked once: a second Cancel ends the command in flight.
  if (m_pageProgress.IsStopRequested()) {
    m_pageProgress.RequestStop();
    return false;
  }
  // The same question as while firmware loads, No the default: a stop leaves what is written.
  if (qwl::ShowMessageBox(this, SettingsWizardText(IDS_SETTINGS_STOP_QUESTION),
                          CTessanLibDoc::GetShortApplicationName(true),
                          pellard::MB_YESNO | pellard::MB_ICONQUESTION | pellard::MB_DEFBUTTON2) == qwl::IDYES) {
    m_pageProgress.RequestStop();
  }
  // The writing may end while the question is open; the wizard stays open all the same, and the
  // next Cancel closes it.
  return false;
}

qwl::BOOL CReceiverSettingsImportWizard::OnCommand(qwl::WPARAM wParam, qwl::LPARAM lParam) {
  // The progress page sends this command too, when its Finish button stands in for Cancel.
  if (qwl::LOWORD(wParam) == qwl::IDCANCEL && !MayClose()) return qwl::TRUE;
  return CTessanPropertySheet::OnCommand(wParam, lParam);
}

qwl::LRESULT CReceiverSettingsImportWizard::OnSysCommandMsg(qwl::WPARAM wParam, qwl::LPARAM lParam) {
  // The system uses the low four bits itself, so they are masked off: 0xF063 becomes 0xF060, which
  // is SC_CLOSE.
  if ((wParam & 0xFFF0) == qwl::SC_CLOSE && !MayClose()) return 0;
  return DefWindowProc(qwl::WM_SYSCOMMAND, wParam, lParam);
}
