#include "corvelui/EscapeDlg.h"

#include <qwl/ddx.h>
#include <qwl/screen.h>

#include <pellard/exception.h>

#include "corvel/IProperty.h"
#include "corvelui/CorvelUIApp.h"
#include "corvelui/Launchers.h"
#include "corvelui/PropertyResources.h"
#include "corvelui/TerminalResources.h"

namespace {

constexpr wchar_t kEscapeDlgSource[] = L"EscapeDlg";
const quilmet::CContextHelpRegistar kEscapeDlgHelp(typeid(CEscapeDlg));

pellard::ustring EscapeDlgLoadText(unsigned id) { return CorvelUIModule()->LoadString(id); }

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CEscapeDlg, quilmet::CResizableDialog)
m.Control(qwl::CBN_SELCHANGE, IDC_ESCAPE_FUNCTION, &CEscapeDlg::OnFunctionChanged);
m.Control(qwl::BN_CLICKED, IDC_ESCAPE_EXEC, &CEscapeDlg::OnExec);
QWL_END_MESSAGE_MAP()

CEscapeDlg::CEscapeDlg(qwl::Window* pParent, std::shared_ptr<corvel::IPort> port)
    : CResizableDialog(IDD_ESCAPE_PORTRAIT, IDD_ESCAPE_WIDE, pParent, 0, CorvelUIModule()), m_pPort(std::move(port)) {
  m_dwFlags |= 0x1;
  AddControl(IDC_ESCAPE_FUNCTION, 0, 0, 1, 0);
  AddControl(IDC_ESCAPE_EXEC, 1, 0, 0, 0);
  AddControl(IDC_ESCAPE_INPUT_LABEL, 0, 0, 1, 0);
  AddControl(IDC_ESCAPE_INPUT, 0, 0, 1, 0.5);
  AddControl(IDC_ESCAPE_OUTPUT_LABEL, 0, 0.5, 1, 0);
  AddControl(IDC_ESCAPE_OUTPUT, 0, 0.5, 1, 0.5);
}

CEscapeDlg::~CEscapeDlg() = default;

void CEscapeDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_ESCAPE_FUNCTION, m_cbFunctions);
  qwl::DDX_Control(pDX, IDC_ESCAPE_EXEC, m_btExec);
  qwl::DDX_Control(pDX, IDC_ESCAPE_INPUT, m_lcInput);
  qwl::DDX_Control(pDX, IDC_ESCAPE_OUTPUT, m_lcOutput);
}

void CEscapeDlg::Report(const pellard::CStdException& e, int line) {
  e.ReportError(m_hWnd, pellard::MB_ICONERROR, kEscapeDlgSource, line);
}

qwl::BOOL CEscapeDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  for (qwl::ListCtrl* list : {&m_lcInput, &m_lcOutput}) {
    list->SetExtendedStyle(qwl::LVS_EX_GRIDLINES | qwl::LVS_EX_FULLROWSELECT | qwl::LVS_EX_ONECLICKACTIVATE);
    qwl::RECT client;
    list->GetClientRect(&client);
    const int width = (client.right - client.left - pellard::GetSystemMetrics(qwl::SM_CXHSCROLL)) / 2;
    list->InsertColumn(0, EscapeDlgLoadText(IDS_PARAMETER), qwl::LVCFMT_LEFT, width);
    list->InsertColumn(1, EscapeDlgLoadText(IDS_COLUMN_VALUE), qwl::LVCFMT_LEFT, width);
  }
  FillFunctions();
  return qwl::TRUE;
}

void CEscapeDlg::FillFunctions() {
  try {
    m_cbFunctions.ResetContent();
    if (m_pPort) {
      if (const auto functions = m_pPort->EscapeFunction(nullptr, nullptr)) {
        for (unsigned i = 0; i < functions->GetCount(); ++i) {
          if (const auto p = functions->GetItem(i)) m_cbFunctions.AddString(p->GetId());
        }
      }
    }
    if (m_cbFunctions.GetCount() > 0) m_cbFunctions.SetCurSel(0);
  } catch (const pellard::CStdException& e) {
    Report(e, __LINE__);
  }
  OnFunctionChanged();
}

void CEscapeDlg::FillList(CPropertyListCtrl& list, const corvel::IPropertySet& set, bool withIndex) {
  for (unsigned i = 0; i < set.GetCount(); ++i) {
    const auto p = set.GetItem(i);
    if (!p) continue;
    const int row = list.InsertItem(list.GetItemCount(), p->GetId());
    if (withIndex) list.SetItemData(row, i);
    list.SetItemProperty(row, 1, p);
  }
}

void CEscapeDlg::OnFunctionChanged() {
  const int selected = m_cbFunctions.GetCurSel();
  m_btExec.EnableWindow(selected >= 0);
  m_lcInput.DeleteAllItems();
  m_lcOutput.DeleteAllItems();
  m_pArguments.reset();
  if (selected < 0 || !m_pPort) return;
  try {
    const pellard::ustring name = m_cbFunctions.GetLBText(selected);
    m_pArguments = m_pPort->EscapeFunction(name.c_str(), nullptr);
    if (m_pArguments) FillList(m_lcInput, *m_pArguments, true);
  } catch (const pellard::CStdException& e) {
    Report(e, __LINE__);
  }
}

void CEscapeDlg::OnExec() {
  try {
    m_lcOutput.DeleteAllItems();
    const int selected = m_cbFunctions.GetCurSel();
    if (selected < 0 || !m_pPort) return;
    const pellard::ustring name = m_cbFunctions.GetLBText(selected);
    if (m_pArguments) {
      for (int row = 0; row < m_lcInput.GetItemCount(); ++row) {
        if (const auto p = m_lcInput.GetItemProperty(row, 1)) {
          m_pArguments->SetValue(static_cast<unsigned>(m_lcInput.GetItemData(row)), p->GetValue());
        }
      }
    }
    const auto results = m_pPort->EscapeFunction(name.c_str(), m_pArguments);
    if (results) FillList(m_lcOutput, *results, false);
    MessageBox(pellard::ustring::format(EscapeDlgLoadText(IDS_FUNCTION_DONE).c_str(), name.c_str()), EscapeDlgLoadText(IDS_SUCCESS),
               pellard::MB_ICONINFORMATION);
  } catch (const pellard::CStdException& e) {
    Report(e, __LINE__);
  }
}

int run_EscapeDlg(qwl::Window* pParent, std::shared_ptr<corvel::IPort> port) {
  QWL_MANAGE_STATE(CorvelUIModule());
  CEscapeDlg dlg(pParent, std::move(port));
  return static_cast<int>(dlg.DoModal());
}
