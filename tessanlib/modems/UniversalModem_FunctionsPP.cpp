/*
 * Lets the user pick one of the modem's escape functions, fill in its arguments, run it and see
 * the result. OnInitDialog fetches the function list, and a selection makes UpdateArguments fetch
 * that function's argument template. OnExecute hands the arguments to CExecutor, which calls the
 * modem on a worker and brings an error back to the UI thread. While the page is active, progress
 * notices from the modem open the terminal window and append the responses. After most errors
 * EndIfModemGone asks whether the modem still answers and ends the sheet if not.
 */
#include "tessanlib/modems/UniversalModem_FunctionsPP.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>
#include <qwl/uiwait.h>
#include <qwl/waitcursor.h>

#include <pellard/translator.h>
#include <pellard/winconst.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/modems/ModemResources.h"
#include "corvelui/ModemStep.h"
#include "tessanlib/modems/UniversalModemPS.h"

using namespace tessanlib::modems;

namespace {

const quilmet::CContextHelpRegistar kUniversalModemFunctionsPPHelp(typeid(CUniversalModem_FunctionsPP));

constexpr qwl::UINT WM_MODEM_NOTICE = qwl::WM_APP + 2;
constexpr wchar_t kUniversalModemFunctionsPPSource[] = L"UniversalModem_FunctionsPP";
constexpr int kUniversalModemFunctionsPPLineInit = 152, kLineArguments = 305, kLineExecute = 240, kLineExecuteOther = 245;
constexpr std::uint32_t kRejectedArgument = 87;
// Item data of the prompt entry, and the answer of SelectedData when nothing is selected. Real
// functions use their index from 0 up.
constexpr int kNoFunction = -1;
constexpr int kUniversalModemFunctionsPPDisconnect = 3, kUniversalModemFunctionsPPReconnect = 4;
constexpr unsigned kAllEvents = 0;

// Creates a new set on each call, so blanking a list shares nothing with the page's own arguments.
std::shared_ptr<corvel::IPropertySet> EmptySet() {
  return corvel::IPropertySet::CreateInstance(L"");
}

pellard::ustring WaitText() {
  return pellard::CTranslatorInstance::Ref().Xlate(L"Waiting for the modem...");
}

}  // namespace

// --- the executor ------------------------------------------------------------------------------

CUniversalModem_FunctionsPP::CExecutor::CExecutor(std::shared_ptr<corvel::IModem>* ppModem, std::wstring name,
                                                  std::shared_ptr<corvel::IPropertySet>* ppArguments,
                                                  std::shared_ptr<corvel::IPropertySet>* ppResult, int* reboot)
    : m_ppModem(ppModem), m_strName(std::move(name)), m_ppArguments(ppArguments), m_ppResult(ppResult),
      m_pReboot(reboot) {}

int CUniversalModem_FunctionsPP::CExecutor::Invoke(qwl::Window* hold) {
  // On a worker under a tip whose Cancel cancels the modem's wait (then 1223).
  const bool done = corvelui::RunModemStep(hold, WaitText(), **m_ppModem, [this] { return Run() != 0; });
  // Run keeps its exception in m_pError instead of letting it escape on the worker. It is thrown
  // again here, on the calling thread, where OnExecute can catch and report it.
  if (!done && m_pError) m_pError->Throw();
  return done ? 1 : 0;
}

int CUniversalModem_FunctionsPP::CExecutor::Run() {
  try {
    try {
      *m_ppResult = (*m_ppModem)->EscapeFunction(m_strName.c_str(), *m_ppArguments, m_pReboot);
      return 1;
    } catch (const pellard::ComError& e) {
      // The outer try catches this converted error and stores it like the others, so the page gets
      // a Windows-style exception carrying the code of the COM error.
      throw pellard::CWinException(PELLARD_HERE, kUniversalModemFunctionsPPSource, static_cast<std::uint32_t>(e.Error()));
    }
  } catch (const pellard::CStdException& e) {
    // Cloned, because the caught exception ends with this handler while m_pError is needed after
    // the worker is done.
    m_pError = e.Clone();
    return 0;
  }
}

// --- the page ----------------------------------------------------------------------------------

QWL_BEGIN_MESSAGE_MAP(CUniversalModem_FunctionsPP, quilmet::CResizablePropertyPage)
m.Message(qwl::WM_DESTROY, &CUniversalModem_FunctionsPP::OnDestroy);
m.Control(qwl::CBN_SELCHANGE, IDC_FUNCTIONS_LIST, &CUniversalModem_FunctionsPP::OnSelChangeFunction);
m.Control(qwl::BN_CLICKED, IDC_FUNCTIONS_EXECUTE, &CUniversalModem_FunctionsPP::OnExecute);
m.Message(WM_MODEM_NOTICE, &CUniversalModem_FunctionsPP::OnModemNotice);
QWL_END_MESSAGE_MAP()

CUniversalModem_FunctionsPP::CUniversalModem_FunctionsPP(std::shared_ptr<corvel::IModem>* ppModem,
                                                         std::shared_ptr<corvel::IPropertySet>* ppParameters)
    : CResizablePropertyPage(ModemTemplate(IDD_MODEM_FUNCTIONS), IDD_MODEM_FUNCTIONS_WIDE),
      m_ppModem(ppModem),
      m_ppParameters(ppParameters),
      m_dlgResponses(nullptr) {
  tessanlib::frequency::AddFormLayout(*this, FunctionsPageForm());
}

CUniversalModem_FunctionsPP::~CUniversalModem_FunctionsPP() {
  // m_ppModem points into the sheet, which declares its modem before its pages. The pages are
  // destroyed first, so the pointer is still good here.
  Unsubscribe();
}

void CUniversalModem_FunctionsPP::DoDataExchange(qwl::DataExchange* pDX) {
  CResizablePropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_FUNCTIONS_LIST, m_cbFunctions);
  qwl::DDX_Control(pDX, IDC_FUNCTIONS_EXECUTE, m_btnExecute);
  qwl::DDX_Control(pDX, IDC_FUNCTIONS_INPUT, m_lstInput);
  qwl::DDX_Control(pDX, IDC_FUNCTIONS_OUTPUT, m_lstOutput);
}

qwl::BOOL CUniversalModem_FunctionsPP::OnInitDialog() {
  CResizablePropertyPage::OnInitDialog();
  try {
    int reboot = 0;
    // A null name returns the list of available functions. It is kept, as the combo box entries
    // refer to it by index.
    m_pFunctions = (*m_ppModem)->EscapeFunction(nullptr, nullptr, &reboot);
    if (m_pFunctions && m_pFunctions->GetCount() != 0) {
      const int first = m_cbFunctions.AddString(g_TessanLibApp.XLoadString(IDS_SELECT_FUNCTION));
      // The prompt takes the first place, so positions in the box and function indexes differ:
      // function 0 is normally at position 1. Code must go through the item data, not the
      // position.
      m_cbFunctions.SetItemData(first, static_cast<std::uintptr_t>(kNoFunction));
      for (unsigned i = 0; i < m_pFunctions->GetCount(); ++i) {
        std::wstring name = m_pFunctions->GetItem(i)->GetId();
        // Only the displayed name is translated. Running a function reads the id from m_pFunctions
        // again, so the modem gets the untranslated one.
        pellard::CTranslatorInstance::Ref().XlateEx(name);
        m_cbFunctions.SetItemData(m_cbFunctions.AddString(name), i);
      }
      m_cbFunctions.SetCurSel(0);
      // Brings the button and both lists in line with the prompt: Execute disabled, lists empty.
      UpdateArguments();
    } else {
      // With no functions to offer, the controls are disabled and the box just says so;
      // m_pArguments stays unset.
      for (qwl::Window* control : std::initializer_list<qwl::Window*>{&m_cbFunctions, &m_btnExecute, &m_lstInput,
                                                                       &m_lstOutput}) {
        control->EnableWindow(qwl::FALSE);
      }
      m_cbFunctions.SetCurSel(m_cbFunctions.AddString(g_TessanLibApp.XLoadString(IDS_NO_FUNCTIONS)));
    }
    // Needs the window handle, so it cannot be made earlier. If an error above skips it, m_pNotice
    // stays null and OnSetActive does not subscribe.
    m_pNotice = corvel::INoticeMsg::CreateInstance(m_hWnd, WM_MODEM_NOTICE, 0);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kUniversalModemFunctionsPPSource, kUniversalModemFunctionsPPLineInit);
    EndDialog(kUniversalModemFunctionsPPDisconnect);
  }
  return qwl::TRUE;
}

qwl::BOOL CUniversalModem_FunctionsPP::OnSetActive() {
  // Subscribed only while the page is active; OnKillActive undoes it.
  if (m_pNotice) (*m_ppModem)->Subscribe(m_pNotice, corvel::IModem::EVENT_PROGRESS);
  return CResizablePropertyPage::OnSetActive();
}

qwl::BOOL CUniversalModem_FunctionsPP::OnKillActive() {
  Unsubscribe();
  return CResizablePropertyPage::OnKillActive();
}

void CUniversalModem_FunctionsPP::OnDestroy() {
  // The notice posts to this window, so it is withdrawn first; a late one could otherwise open the
  // terminal again.
  Unsubscribe();
  if (m_dlgResponses.IsWindow()) m_dlgResponses.DestroyWindow();
}

void CUniversalModem_FunctionsPP::Unsubscribe() {
  // May run several times, for example on leaving the page, on destroying the window and in the
  // destructor. The notice itself is kept, so the next activation can subscribe it again.
  if (m_pNotice && m_ppModem && *m_ppModem) (*m_ppModem)->Unsubscribe(m_pNotice, kAllEvents);
}

int CUniversalModem_FunctionsPP::SelectedData() const {
  const int selected = m_cbFunctions.GetCurSel();
  if (selected < 0) return kNoFunction;
  // The signed step restores the marker: -1 was stored as an unsigned value with all bits set and
  // comes back as -1, while an index such as 2 stays 2.
  return static_cast<int>(static_cast<std::intptr_t>(m_cbFunctions.GetItemData(selected)));
}

void CUniversalModem_FunctionsPP::UpdateArguments() {
  try {
    const int data = SelectedData();
    m_btnExecute.EnableWindow(data != kNoFunction ? qwl::TRUE : qwl::FALSE);
    // The prompt is selected. Dropping the old arguments keeps them from being used with a
    // function chosen later.
    if (data == kNoFunction) {
      m_pArguments.reset();
      m_lstInput.CreatePropertyList(EmptySet());
      m_lstOutput.CreatePropertyList(EmptySet());
      return;
    }
    const pellard::ustring id = m_pFunctions->GetItem(static_cast<unsigned>(data))->GetId();
    int reboot = 0;
    try {
      // The template may ask the device: on a worker under a tip that offers Cancel.
      m_pArguments = corvelui::RunModemStep(
          this, WaitText(), **m_ppModem, [&] { return (*m_ppModem)->EscapeFunction(id.c_str(), nullptr, &reboot); });
    } catch (const pellard::CWinException& e) {
      // Other errors go on to the outer handler, which reports them and checks the modem.
      if (e.GetErrorCode() != corvelui::kModemStepCancelled) throw;
      // Cancelled: no function is ready to run.
      m_btnExecute.EnableWindow(qwl::FALSE);
      m_pArguments.reset();
      m_lstInput.CreatePropertyList(EmptySet());
      m_lstOutput.CreatePropertyList(EmptySet());
      return;
    }
    m_lstInput.CreatePropertyList(m_pArguments);
    // Clears the output of the function that was selected before.
    m_lstOutput.CreatePropertyList(EmptySet());
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kUniversalModemFunctionsPPSource, kLineArguments);
    EndIfModemGone();
  }
}

void CUniversalModem_FunctionsPP::EndIfModemGone() {
  // A function the modem refused or did not finish leaves the user on the page with the modem's
  // answer said; only a modem that no longer answers ends the sheet, so the program disconnects.
  bool answers = true;
  try {
    // The check may itself have to wait for the modem, so it runs as a cancellable step like the
    // other requests.
    answers = corvelui::RunModemStep(this, WaitText(), **m_ppModem, [this] { return (*m_ppModem)->VerifyCommandMode(); });
  } catch (const pellard::CWinException& e) {
    answers = e.GetErrorCode() == corvelui::kModemStepCancelled;  // the user chose not to wait
  } catch (const pellard::CStdException&) {
    answers = false;
  }
  if (!answers) EndDialog(kUniversalModemFunctionsPPDisconnect);
}

void CUniversalModem_FunctionsPP::OnSelChangeFunction() {
  qwl::CWaitCursor wait;
  UpdateArguments();
}

void CUniversalModem_FunctionsPP::OnExecute() {
  // The sheet's input is held while a function runs; this only keeps a call that came some other
  // way from starting a second one.
  qwl::ReentryGuard guard(m_bExecuting);
  // A nested call leaves before it touches m_strFunction or the arguments of the running function.
  if (!guard.Entered()) return;
  const int data = SelectedData();
  if (data == kNoFunction) return;
  try {
    // Set before the run, so the Settings page reads the modem again even when the function fails
    // part of the way. A sheet of another type gives a null pointer here and is skipped.
    if (auto* sheet = dynamic_cast<CUniversalModemPS*>(&GetPSheet())) sheet->m_bReadParameters = true;
    // Held in a member because OnModemNotice shows it in the terminal while the function runs.
    m_strFunction = m_pFunctions->GetItem(static_cast<unsigned>(data))->GetId();
    int reboot = 0;
    {
      qwl::CWaitCursor wait;
      // No template is a function without arguments: an empty set runs it (none asks for the template).
      if (!m_pArguments) m_pArguments = EmptySet();
      // The executor passes on m_pArguments, so the list's values have to be brought into it
      // before the run.
      m_lstInput.UpdatePropertySet(m_pArguments);
      std::shared_ptr<corvel::IPropertySet> result;
      CExecutor executor(m_ppModem, m_strFunction, &m_pArguments, &result, &reboot);
      // Fills result and reboot through the pointers given above. On an error or a cancel it
      // throws, and the output list keeps its earlier content.
      executor.Invoke(GetParentSheet());
      m_lstOutput.CreatePropertyList(result);
    }
    pellard::ustring done = pellard::ustring::format(g_TessanLibApp.XLoadString(IDS_FUNCTION_COMPLETED),
                                                     m_strFunction.c_str());
    // The terminal is open if progress arrived and the user has not closed it; completion is then
    // shown there, otherwise in a message box.
    if (m_dlgResponses.IsWindow()) {
      m_dlgResponses.SetStatusText(done + L"\r\n" + g_TessanLibApp.XLoadString(IDS_MAY_CLOSE_WINDOW));
    } else {
      qwl::AfxMessageBox(done, pellard::MB_ICONINFORMATION);
    }
    // Only the lowest bit counts: 1 and 3 ask for a reconnection, 2 does not. The sheet then ends
    // with 4, so its caller can connect again.
    if (reboot & 1) {
      qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_MODEM_REBOOT), pellard::MB_ICONINFORMATION);
      EndDialog(kUniversalModemFunctionsPPReconnect);
    }
  } catch (const pellard::ComError& e) {
    qwl::AfxMessageBox(e.GetMessage(), pellard::MB_ICONERROR);
    EndIfModemGone();
  } catch (const pellard::CWinException& e) {
    if (e.GetErrorCode() == corvelui::kModemStepCancelled) return;  // the user stopped it
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kUniversalModemFunctionsPPSource, kLineExecute);
    // A rejected argument does not call the modem's connection into question: the page stays open
    // and the user can correct the value.
    if (e.GetErrorCode() != kRejectedArgument) EndIfModemGone();
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kUniversalModemFunctionsPPSource, kLineExecuteOther);
    EndIfModemGone();
  }
  m_strFunction.clear();
}

qwl::LRESULT CUniversalModem_FunctionsPP::OnModemNotice(qwl::WPARAM, qwl::LPARAM) {
  // The first notice creates the terminal. If the user closes it during a run, the next notice
  // creates it again with the status text set anew.
  if (!m_dlgResponses.IsWindow()) {
    if (!m_dlgResponses.CreateOver(this)) return 0;
    m_dlgResponses.SetStatusText(
        pellard::ustring::format(g_TessanLibApp.XLoadString(IDS_FUNCTION_WORKING), m_strFunction.c_str()));
  }
  try {
    m_dlgResponses.AppendText((*m_ppModem)->GetResponses());
  } catch (const pellard::CStdException&) {
    // the running function reports what is wrong with the modem
  }
  return 0;
}
