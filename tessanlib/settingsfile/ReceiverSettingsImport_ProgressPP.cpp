/*
 * Writes the ticked settings on a worker thread and lists the results as they come. The worker's
 * callback turns an element into a RESULT, queues it under the page's lock and posts a notice; the
 * UI thread empties the queue into the list. When the write returns or throws, the worker posts
 * WM_SETTINGS_APPLY_DONE, and OnApplyDone adds the remaining rows and gives Finish its own text
 * back. Two events carry a stop to the worker: the first request sets m_evStopBetween, the second
 * m_evStop.
 */
#include "tessanlib/settingsfile/ReceiverSettingsImport_ProgressPP.h"

#include <qwl/ddx.h>
#include <qwl/screen.h>

#include <pellard/translator.h>

#include <algorithm>
#include <typeinfo>

#include "quilmet/ResizableWnd.h"
#include "rcvlib/zqv/errorreply.h"
#include "tessanlib/settingsfile/CZqvReceiverAccessor.h"
#include "tessanlib/settingsfile/Object.h"
#include "tessanlib/settingsfile/SettingsTreePage.h"
#include "tessanlib/settingsfile/SettingsWizardResources.h"
#include "tessanlib/settingsfile/Variable.h"

namespace {

using namespace tessanlib::settingsfile;

const quilmet::CContextHelpRegistar kReceiverSettingsImportProgressPPHelp(typeid(CReceiverSettingsImport_ProgressPP));

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CReceiverSettingsImport_ProgressPP, CTessanPropertyPage)
m.Message(CReceiverSettingsImport_ProgressPP::WM_SETTINGS_TASK_NOTIFY, &CReceiverSettingsImport_ProgressPP::OnTaskNotify);
m.Message(CReceiverSettingsImport_ProgressPP::WM_SETTINGS_APPLY_DONE, &CReceiverSettingsImport_ProgressPP::OnApplyDone);
QWL_END_MESSAGE_MAP()

CReceiverSettingsImport_ProgressPP::CReceiverSettingsImport_ProgressPP(ReceiverPtr receiver,
                                                                       CSettingsRoot* root)
    : CTessanPropertyPage(std::move(receiver), SettingsWizardTemplate(IDD_SETTINGS_IMPORT_PROGRESS)), m_pRoot(root) {
  AddControl(static_cast<int>(IDC_SETTINGS_RESULTS), 0, 0, 1, 1);
}

void CReceiverSettingsImport_ProgressPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, static_cast<int>(IDC_SETTINGS_RESULTS), m_List);
}

qwl::BOOL CReceiverSettingsImport_ProgressPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  LoadSettingsIcons(m_ImageList, true);
  m_List.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT | qwl::LVS_EX_SUBITEMIMAGES);
  if (m_ImageList.IsCreated()) m_List.SetImageList(&m_ImageList, qwl::LVSIL_SMALL);
  qwl::RECT client{};
  m_List.GetClientRect(&client);
  // Two equal columns share what is left beside a scroll bar: a client width of 420 with a metric
  // of 20 gives 200 each.
  const int width = (client.right - client.left - pellard::GetSystemMetrics(qwl::SM_CXHSCROLL)) / 2;
  m_List.InsertColumn(0, SettingsWizardText(IDS_SETTINGS_PARAMETER), qwl::LVCFMT_LEFT, width);
  m_List.InsertColumn(1, SettingsWizardText(IDS_SETTINGS_RESULT), qwl::LVCFMT_LEFT, width);
  // The tree is this page's from here on, whatever the wizard's pointer becomes.
  m_tree = m_pRoot->Get();
  // Set before the worker starts, so that IsWriting already holds when the first setting is
  // written.
  m_started = true;
  StartBackgroundTask();
  return qwl::TRUE;
}

qwl::BOOL CReceiverSettingsImport_ProgressPP::OnSetActive() {
  if (qwl::PropertySheet* sheet = GetParentSheet()) {
    sheet->SetWizardButtons(qwl::PSWIZB_FINISH);
    if (!m_done) {
      // The text is taken only once: on a later activation the button would already read Cancel,
      // and that would be put back at the end.
      if (const qwl::Window* finish = sheet->GetDlgItem(qwl::ID_WIZFINISH); finish && m_finishText.empty())
        m_finishText = finish->GetWindowText();
      sheet->SetFinishText(SettingsWizardText(IDS_SETTINGS_CANCEL));
    }
  }
  return CTessanPropertyPage::OnSetActive();
}

qwl::BOOL CReceiverSettingsImport_ProgressPP::OnWizardFinish() {
  if (!IsWriting()) return CTessanPropertyPage::OnWizardFinish();
  // Sending IDCANCEL leads through the wizard's OnCommand to its question, so this button and the
  // close box behave alike.
  if (GetParentSheet()) GetParentSheet()->SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(qwl::IDCANCEL, qwl::BN_CLICKED), 0);
  return qwl::FALSE;
}

bool CReceiverSettingsImport_ProgressPP::IsWriting() const {
  // Both flags change on the UI thread, so this stays true until OnApplyDone has run, even if the
  // worker has already finished.
  return m_started && !m_done;
}

void CReceiverSettingsImport_ProgressPP::RequestStop() {
  if (!m_stopRequested) {
    m_stopRequested = true;
    m_evStopBetween.Set();
  } else {
    m_evStop.Set();
  }
}

qwl::DWORD CReceiverSettingsImport_ProgressPP::BackgroundTask() {
  try {
    if (m_tree) {
      // The accessor gets both events, so RequestStop only has to set one to reach the worker.
      auto accessor = std::make_shared<CZqvReceiverAccessor>(m_pReceiver, m_evStop, m_evStopBetween);
      MIVO2JSON::Object::WriteToReceiver(*m_tree, *accessor, &CReceiverSettingsImport_ProgressPP::OnElementWritten,
                                         this);
    }
  } catch (const pellard::CStdException&) {
    // The rows tell what was written; the page ends with Finish.
  }
  // Posted after a failure and without a tree as well: only its handler sets m_done, and until
  // then the wizard refuses to close.
  PostMessage(WM_SETTINGS_APPLY_DONE, 0, 0);
  return 0;
}

void CReceiverSettingsImport_ProgressPP::OnElementWritten(void* page, MIVO2JSON::Element& element, bool written) {
  auto* self = static_cast<CReceiverSettingsImport_ProgressPP*>(page);
  const std::string path = element.GetPath('/');
  if (path.empty()) return;
  RESULT r;
  // The indent is the depth in the tree: a path with one separator gives 0, one with three gives
  // 2.
  r.indent = static_cast<int>(std::count(path.begin(), path.end(), '/')) - 1;
  r.name = pellard::CTranslatorInstance::Ref().Xlate(pellard::ustring::fromUtf8(element.GetDisplayName()));
  // An Object skips this block and keeps the defaults: the object icon, no result image and an
  // empty message. It is not counted either.
  if (const auto* variable = dynamic_cast<const MIVO2JSON::Variable*>(&element)) {
    ++self->m_reported;
    r.rowImage = IMAGE_VARIABLE;
    r.resultImage = written ? IMAGE_WRITTEN : IMAGE_FAILED;
    if (written) {
      ++self->m_written;
      r.message = SettingsWizardText(IDS_SETTINGS_IMPORTED);
    } else if (self->m_evStop.IsSet() && variable->GetErrorText() != MIVO2JSON::kStopped) {
      // Ended while its command awaited the reply.
      r.message = SettingsWizardText(IDS_SETTINGS_STOPPED_IN_WRITE);
    } else if (variable->GetErrorText().empty()) {
      r.message = SettingsWizardText(IDS_SETTINGS_NO_ANSWER);
    } else {
      // A receiver's reply says why in its text ("{2,,wrong 2nd parameter}"); the converter's
      // own texts stand as they are.
      const pellard::ustring raw = pellard::ustring::fromUtf8(variable->GetErrorText());
      const pellard::ustring reason = corvel::zqv::ParseErrorReply(raw).text;
      // When the parser finds no reason in the text, the raw text is shown so that the row still
      // says something.
      r.message = reason.empty() ? raw : reason;
    }
  }
  self->Queue(std::move(r));
}

void CReceiverSettingsImport_ProgressPP::Queue(RESULT result) {
  pellard::CLocker lock(this);
  m_Results.push_back(std::move(result));
  // One notice is posted for each row, but the handler takes the whole queue, so a later notice
  // may find it empty.
  PostMessage(WM_SETTINGS_TASK_NOTIFY, 0, 0);
}

qwl::LRESULT CReceiverSettingsImport_ProgressPP::OnTaskNotify(qwl::WPARAM, qwl::LPARAM) {
  std::deque<RESULT> rows;
  {
    pellard::CLocker lock(this);
    // The swap keeps the lock short; the slower list calls below run without it and do not hold up
    // the worker.
    rows.swap(m_Results);
  }
  // Stays -1 when the queue was empty, and the list is then not scrolled.
  int last = -1;
  for (const RESULT& r : rows) {
    qwl::LVITEM item;
    item.mask = qwl::LVIF_TEXT | qwl::LVIF_IMAGE | qwl::LVIF_INDENT;
    item.iItem = m_List.GetItemCount();
    item.text = r.name;
    item.iImage = r.rowImage;
    item.iIndent = r.indent;
    const int row = m_List.InsertItem(item);
    m_List.SetItemText(row, 1, r.message);
    m_List.SetItemImage(row, 1, r.resultImage);
    last = row;
  }
  // The newest row in view: the batch's last (the rows before it scroll past at once anyway).
  if (last >= 0) m_List.EnsureVisible(last, qwl::FALSE);
  return 0;
}

qwl::LRESULT CReceiverSettingsImport_ProgressPP::OnApplyDone(qwl::WPARAM, qwl::LPARAM) {
  // The counts are final here, because the worker posts this message after its last callback. They
  // cover Variables only: with 5 reported and 3 written, the row is formatted with 3 and 5.
  if (m_stopRequested) {
    RESULT last;
    last.rowImage = -1;
    last.name = pellard::ustring::format(SettingsWizardText(IDS_SETTINGS_WRITTEN_COUNT), static_cast<unsigned>(m_written),
                                         static_cast<unsigned>(m_reported));
    {
      pellard::CLocker lock(this);
      m_Results.push_back(std::move(last));
    }
  }
  // Called directly, so rows still queued and the count row behind them are in the list before the
  // writing counts as ended.
  OnTaskNotify(0, 0);
  m_done = true;
  m_List.AutosizeColumns(true);
  if (qwl::PropertySheet* sheet = GetParentSheet()) {
    if (!m_finishText.empty()) sheet->SetFinishText(m_finishText);
    sheet->SetWizardButtons(qwl::PSWIZB_FINISH);
  }
  return 0;
}
