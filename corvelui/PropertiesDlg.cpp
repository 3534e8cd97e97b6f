/*
 * Wraps a property list in a modal dialog. The constructor ties the list to its control id,
 * OnInitDialog clones the caller's set and fills the list from the clone, and OnOK has the list
 * write its values to the caller's set. run_PropertiesDlg builds the dialog, runs it and returns
 * the DoModal result as an int.
 */
#include "corvelui/PropertiesDlg.h"

#include <qwl/ddx.h>

#include <pellard/exception.h>

#include "corvelui/CorvelUIApp.h"
#include "corvelui/Launchers.h"
#include "corvelui/PropertyResources.h"

namespace {
const quilmet::CContextHelpRegistar kPropertiesDlgHelp(typeid(CPropertiesDlg));
}

CPropertiesDlg::CPropertiesDlg(qwl::Window* pParent, std::shared_ptr<corvel::IPropertySet> set,
                               const wchar_t* caption)
    : CResizableDialog(IDD_PROPERTIES, pParent),
      m_propertySet(std::move(set)),
      m_strCaption(caption ? caption : L"") {
  m_dwFlags = 0x1 | 0x4;
  // The list makes its own widget, so no stand-in control object runs it first.
  BindControl(IDC_PROPERTY_LIST, m_list);
  AddControl(IDC_PROPERTY_LIST, 0, 0, 1, 1);
}

CPropertiesDlg::~CPropertiesDlg() = default;

void CPropertiesDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_PROPERTY_LIST, m_list);
}

qwl::BOOL CPropertiesDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  try {
    // A null set gives a null clone, for which CreatePropertyList still makes its two columns but
    // no rows.
    m_edited = m_propertySet ? m_propertySet->Clone() : nullptr;
    m_list.CreatePropertyList(m_edited);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, L"PropertiesDlg", __LINE__);
  }
  SetWindowText(m_strCaption);
  return qwl::TRUE;
}

void CPropertiesDlg::OnOK() {
  // The open editors commit first; then the edits go onto the caller's own properties.
  m_list.UpdatePropertySet(m_propertySet);
  // The result of UpdatePropertySet is not looked at, so the dialog closes even when the set
  // refused a value.
  CResizableDialog::OnOK();
}

int run_PropertiesDlg(qwl::Window* pParent, std::shared_ptr<corvel::IPropertySet> properties,
                      pellard::ustring caption) {
  QWL_MANAGE_STATE(CorvelUIModule());
  CPropertiesDlg dlg(pParent, std::move(properties), caption.c_str());
  return static_cast<int>(dlg.DoModal());
}
