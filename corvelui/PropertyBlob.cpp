/*
 * Turns a tap on the cell's button into a new binary value: the handler asks for a file, reads it
 * up to a size limit, stores the bytes in the property and tells the list to redraw the cell. It
 * fetches a shared reference to itself and the parent's handle before the file choice opens,
 * because the button may have lost its window by the time the choice returns.
 */
#include "corvelui/PropertyBlob.h"

#include <qwl/filedlg.h>

#include <pellard/file.h>
#include <pellard/variant.h>

#include "corvelui/PropertyResources.h"

namespace {
constexpr wchar_t kPropertyBlobSource[] = L"PropertyBlob";
}

QWL_BEGIN_MESSAGE_MAP(CPropertyBlob, CPropertyEditor<qwl::Button>)
m.ReflectCommand(qwl::BN_CLICKED, &CPropertyBlob::OnClicked);
QWL_END_MESSAGE_MAP()

CPropertyBlob::CPropertyBlob(CPropertyListCtrl* list, int key, std::shared_ptr<corvel::IProperty> property)
    : CPropertyEditor(list, key, std::move(property), kPropertyBlobSource) {}

CPropertyBlob::~CPropertyBlob() = default;

void CPropertyBlob::OnClicked() {
  // The file choice takes the focus and the button's window goes; this object stays until the
  // handler returns.
  const CPropertyListCtrl* list = LiveList();
  const std::shared_ptr<qwl::Window> keep = list ? list->HoldEditor(this) : nullptr;
  const qwl::HWND parent = ParentHandle();
  try {
    qwl::FileDialogRequest request;
    request.open = true;
    request.defaultExt = m_property->GetFileExtension();
    request.filter = m_property->GetFileFilter();
    if (request.filter.empty()) request.filter = PropertyText(IDS_ALL_FILES_FILTER);
    request.flags = qwl::OFN_FILEMUSTEXIST | qwl::OFN_PATHMUSTEXIST;
    request.parent = this;
    const std::optional<pellard::ustring> path = qwl::FileDialogSlot::Get()->Run(request);
    if (!path) return;
    pellard::ByteArray bytes = pellard::CFile::ReadAtMost(*path, kMaxFileBytes);
    // The message gives the limit in whole mebibytes: 16 * 1024 * 1024 shifted right by 20 is 16.
    if (bytes.size() > kMaxFileBytes) {
      throw pellard::CStdException(PELLARD_HERE, kPropertyBlobSource,
                                   pellard::ustring::format(PropertyText(IDS_FILE_TOO_LARGE),
                                                            static_cast<unsigned>(kMaxFileBytes >> 20)));
    }
    pellard::Variant value;
    if (!bytes.empty()) value = pellard::Variant::Blob(std::move(bytes));
    m_property->SetValue(value, pellard::LOCALE_EN_US);
    // If the file choice closed the button, the update sent from its WM_DESTROY came before the
    // new value was stored, so this second one is what brings the new text into the cell.
    qwl::SendToWindow(parent, WM_PLC_UPDATE_ITEM, qwl::ParamFromHandle(m_hWnd),
                      static_cast<qwl::LPARAM>(m_nKey));
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kPropertyBlobSource, __LINE__);
  }
}
