#include "corvelui/ImportPropertiesDlg.h"

#include <qwl/ddx.h>
#include <qwl/screen.h>

#include <pellard/exception.h>
#include <pellard/translator.h>

#include <vector>

#include "corvelui/CorvelUIApp.h"
#include "corvelui/Launchers.h"
#include "corvelui/PropertyResources.h"

namespace {

using corvel::IProperty;

const quilmet::CContextHelpRegistar kImportPropertiesDlgHelp(typeid(CImportPropertiesDlg));
constexpr wchar_t kImportPropertiesDlgSource[] = L"ImportPropertiesDlg";
constexpr int kResultFailed = 3;

bool IsEmptyOrNull(const pellard::Variant& v) {
  return v.isEmpty() || v.isNull();
}

pellard::ustring ImportPropertiesDlgTranslated(pellard::ustring text) {
  pellard::CTranslatorInstance::Ref().XlateEx(text);
  return text;
}

}  // namespace

CImportPropertiesDlg::CImportPropertiesDlg(qwl::Window* pParent,
                                           std::shared_ptr<corvel::IPropertySet>& target,
                                           std::shared_ptr<corvel::IPropertySet> imported, bool acceptEmpty)
    : CResizableDialog(IDD_IMPORT_PROPERTIES, pParent),
      m_pTarget(&target),
      m_imported(std::move(imported)),
      m_bAcceptEmpty(acceptEmpty) {
  m_dwFlags = 0x1;
  // The list makes its own widget, so no stand-in control object runs it first.
  BindControl(IDC_PROPERTY_LIST, m_list);
  AddControl(IDC_PROPERTY_LIST, 0, 0, 1, 1);
  AddControl(qwl::IDOK, 0.5, 1, 0, 0);
  AddControl(qwl::IDCANCEL, 0.5, 1, 0, 0);
}

CImportPropertiesDlg::~CImportPropertiesDlg() = default;

void CImportPropertiesDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_PROPERTY_LIST, m_list);
}

std::shared_ptr<IProperty> CImportPropertiesDlg::ImportedCopy(const IProperty& p, const IProperty& q,
                                                              bool acceptEmpty) {
  std::shared_ptr<IProperty> copy = p.Clone();
  copy->SetValue(q.GetValue(), pellard::LOCALE_EN_US);
  if (!acceptEmpty && IsEmptyOrNull(copy->GetValue())) copy = p.Clone();
  return copy;
}

qwl::BOOL CImportPropertiesDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  CreatePropertyImages(m_images);
  m_list.SetImageList(&m_images, qwl::LVSIL_SMALL);
  m_list.SetExtendedStyle(qwl::LVS_EX_GRIDLINES | qwl::LVS_EX_FULLROWSELECT);
  qwl::CRect client;
  m_list.GetClientRect(&client);
  const int width = (client.Width() - pellard::GetSystemMetrics(qwl::SM_CXHSCROLL)) / 3;
  int column = 0;
  for (unsigned title : {IDS_COLUMN_ID, IDS_COLUMN_OLD_VALUE, IDS_COLUMN_NEW_VALUE}) {
    m_list.InsertColumn(column++, PropertyText(title), qwl::LVCFMT_LEFT, width);
  }
  Fill();
  return qwl::TRUE;
}

void CImportPropertiesDlg::Fill() {
  try {
    m_list.DeleteAllItems();
    const std::shared_ptr<corvel::IPropertySet> target = *m_pTarget;
    if (!target) return;
    bool afterHeading = false;
    for (unsigned i = 0; i < target->GetCount(); ++i) {
      const std::shared_ptr<IProperty> p = target->GetItem(i);
      if (!p) continue;
      const bool heading = p->GetVarType() == pellard::VT_EMPTY;
      qwl::LVITEM item;
      item.mask = qwl::LVIF_TEXT | qwl::LVIF_IMAGE | qwl::LVIF_INDENT;
      item.iItem = m_list.GetItemCount();
      item.text = ImportPropertiesDlgTranslated(p->GetId());
      item.iImage = heading ? kImageHeading : p->GetAccess();
      item.iIndent = afterHeading && !heading ? 1 : 0;
      if (heading) afterHeading = true;
      const int row = m_list.InsertItem(item);
      if (row < 0 || heading) continue;
      m_list.SetItemText(row, 1, ImportPropertiesDlgTranslated(p->GetValueText(pellard::LOCALE_EN_US)));
      const std::shared_ptr<IProperty> q = m_imported ? m_imported->GetItemById(p->GetId()) : nullptr;
      if (!q) continue;
      const std::shared_ptr<IProperty> copy = ImportedCopy(*p, *q, m_bAcceptEmpty);
      m_list.SetItemText(row, 2,
                         IsEmptyOrNull(copy->GetValue())
                             ? PropertyText(IDS_NULL_VALUE)
                             : ImportPropertiesDlgTranslated(copy->GetValueText(pellard::LOCALE_EN_US)));
    }
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kImportPropertiesDlgSource, __LINE__);
    EndDialog(kResultFailed);
  }
}

void CImportPropertiesDlg::OnOK() {
  struct Change {
    std::shared_ptr<IProperty> property;
    pellard::Variant old;
    pellard::Variant value;
  };
  std::vector<Change> changes;
  std::size_t written = 0;
  try {
    // Every new value first, on copies; the target is not touched before all of them are known.
    if (const std::shared_ptr<corvel::IPropertySet> target = *m_pTarget) {
      for (unsigned i = 0; i < target->GetCount(); ++i) {
        const std::shared_ptr<IProperty> s = target->GetItem(i);
        if (!s || s->GetVarType() == pellard::VT_EMPTY) continue;
        const std::shared_ptr<IProperty> q = m_imported ? m_imported->GetItemById(s->GetId()) : nullptr;
        if (!q) continue;
        changes.push_back({s, s->GetValue(), ImportedCopy(*s, *q, m_bAcceptEmpty)->GetValue()});
      }
    }
    for (; written < changes.size(); ++written) {
      changes[written].property->SetValue(changes[written].value, pellard::LOCALE_EN_US);
    }
  } catch (const pellard::CStdException& e) {
    // Put back what was written (the one that failed too), newest first.
    const std::size_t touched = std::min(written + 1, changes.size());
    for (std::size_t k = touched; k-- > 0;) {
      try {
        changes[k].property->SetValue(changes[k].old, pellard::LOCALE_EN_US);
      } catch (const pellard::CStdException&) {
        // The property that failed may fail again; the others are back.
      }
    }
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kImportPropertiesDlgSource, __LINE__);
    EndDialog(kResultFailed);
    return;
  }
  CResizableDialog::OnOK();
}

int run_ImportPropertiesDlg(qwl::Window* pParent, std::shared_ptr<corvel::IPropertySet>& target,
                            std::shared_ptr<corvel::IPropertySet>& imported, bool flag) {
  QWL_MANAGE_STATE(CorvelUIModule());
  CImportPropertiesDlg dlg(pParent, target, imported, flag);
  return static_cast<int>(dlg.DoModal());
}
