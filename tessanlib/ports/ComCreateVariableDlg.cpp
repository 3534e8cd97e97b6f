#include "tessanlib/ports/ComCreateVariableDlg.h"

#include <qwl/ddx.h>

#include <pellard/exception.h>

#include "tessanlib/ports/ComUpdateDriverResources.h"
#include "tessanlib/ports/driver/TPLVariableText.h"

namespace {

using namespace tessanlib::driver;
using tessanlib::CTPLFile;

constexpr qwl::DWORD kComCreateVariableDlgCaptionFlags = 5;

const quilmet::CContextHelpRegistar kComCreateVariableDlgHelp(typeid(CComCreateVariableDlg));

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CComCreateVariableDlg, quilmet::CResizableDialog)
m.Command(IDC_VAR_RESTORE, &CComCreateVariableDlg::OnRestoreDefault);
QWL_END_MESSAGE_MAP()

CComCreateVariableDlg::CComCreateVariableDlg(qwl::Window* parent, const pellard::ustring& name,
                                             CTPLFile::VARIABLE* variable)
    : quilmet::CResizableDialog(DriverTemplate(IDD_COM_CREATE_VARIABLE), parent), m_variable(variable), m_name(name) {
  m_dwFlags = kComCreateVariableDlgCaptionFlags;
  for (const int id : {IDC_VAR_SYMBOL, IDC_VAR_DESCRIPTION, IDC_VAR_CHOICE, IDC_VAR_VALUE, IDC_VAR_RESTORE}) {
    AddControl(id, 0, 0, 1, 0);
  }
}

void CComCreateVariableDlg::DoDataExchange(qwl::DataExchange* pDX) {
  quilmet::CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_VAR_CHOICE, m_choice);
  qwl::DDX_Control(pDX, IDC_VAR_VALUE, m_value);
  qwl::DDX_Text(pDX, IDC_VAR_SYMBOL, m_name);
  qwl::DDX_Text(pDX, IDC_VAR_DESCRIPTION, m_description);
}

qwl::BOOL CComCreateVariableDlg::OnInitDialog() {
  quilmet::CResizableDialog::OnInitDialog();
  m_description = m_variable->description;
  UpdateData(qwl::FALSE);
  const bool isEnum = m_variable->type == CTPLFile::Enum;
  (isEnum ? static_cast<qwl::Window&>(m_value) : m_choice).ShowWindow(qwl::SW_HIDE);
  if (isEnum) {
    for (const auto& [index, item] : m_variable->enumList) {
      m_choice.SetItemData(m_choice.AddString(item.GetText(true)), static_cast<std::uintptr_t>(index));
    }
  } else {
    qwl::DWORD style = 0;
    if (m_variable->type == CTPLFile::Numeric) style |= qwl::ES_NUMBER;
    // A PIN or password is typed unseen, as everywhere else in the program.
    if (tessanlib::IsSecretVariable(m_name)) style |= qwl::ES_PASSWORD;
    m_value.ModifyStyle(0, style);
  }
  try {
    ShowValue();
  } catch (const pellard::CStdException& e) {
    Fail(e);
  }
  return qwl::TRUE;
}

void CComCreateVariableDlg::ShowValue() {
  const pellard::Variant& current = m_variable->GetValue();
  if (m_variable->type != CTPLFile::Enum) {
    pellard::Variant text = current;
    if (!text.isEmpty()) pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_BSTR, text, 0, true);
    m_value.SetWindowText(text.isEmpty() ? pellard::ustring() : text.bstrVal());
    return;
  }
  m_choice.SetCurSel(-1);
  if (current.isEmpty()) return;
  pellard::Variant index = current;
  pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_I4, index, 0, true);
  for (int i = 0; i < m_choice.GetCount(); ++i) {
    if (static_cast<int>(m_choice.GetItemData(i)) == index.lVal()) {
      m_choice.SetCurSel(i);
      return;
    }
  }
}

void CComCreateVariableDlg::OnRestoreDefault() {
  try {
    m_variable->value = m_variable->def;
    ShowValue();
  } catch (const pellard::CStdException& e) {
    Fail(e);
  }
}

void CComCreateVariableDlg::OnOK() {
  try {
    switch (m_variable->type) {
      case CTPLFile::String:
        m_variable->value = pellard::Variant(m_value.GetWindowText());
        break;
      case CTPLFile::Numeric: {
        const pellard::ustring text = m_value.GetWindowText();
        const pellard::ustring refusal = tessanlib::CheckNumericValue(*m_variable, text);
        if (!refusal.empty()) {
          MessageBox(refusal, {}, pellard::MB_ICONERROR);
          GotoDlgCtrl(&m_value);
          return;
        }
        m_variable->value = pellard::Variant(text);
        break;
      }
      case CTPLFile::Enum:
        if (const int sel = m_choice.GetCurSel(); sel >= 0) {
          m_variable->value = pellard::Variant::Int(static_cast<std::int32_t>(m_choice.GetItemData(sel)));
        }
        break;
      default:
        break;
    }
  } catch (const pellard::CStdException& e) {
    Fail(e);
    return;
  }
  EndDialog(qwl::IDOK);
}

void CComCreateVariableDlg::Fail(const pellard::CStdException& e) {
  MessageBox(e.GetMessage(), {}, pellard::MB_ICONERROR);
  EndDialog(qwl::IDCANCEL);
}
