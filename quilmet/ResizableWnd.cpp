/*
 * Holds the window code that does not depend on the window kind, so the class template in the
 * header can forward to one compiled copy. Help runs as a chain: CContextHelpRegistar registers
 * keys with the shared CContextHelpInstance, GetHelpPath asks the same instance for a key's file,
 * and OpenHelpPage hands the page to a viewer. Context menus are loaded, translated and tracked in
 * one call, and the pop-up's items are measured through MeasureTrackedMenuItem while it is open.
 */
#include "quilmet/ResizableWnd.h"

#include "quilmet/CustomMenu.h"
#include "quilmet/QuilmetApp.h"

#include <pellard/file.h>
#include <pellard/module.h>
#include <pellard/registry.h>
#include <pellard/translator.h>

#include "qwl/help.h"
#include "qwl/keys.h"
#include "qwl/msgbox.h"
#include "qwl/resources.h"
#include "qwl/screen.h"

namespace quilmet {

// With no resource module set the caption is empty; the handle is tested first because the string
// is loaded through it.
CPropertySheetCE::CPropertySheetCE(UINT nIDCaption, qwl::Window* parent, UINT selectPage)
    : qwl::PropertySheet(qwl::AfxGetResourceHandle() ? qwl::AfxGetResourceHandle()->XLoadString(nIDCaption)
                                                     : pellard::ustring(),
                         parent, selectPage) {}

CScaledDialogTemplate::CScaledDialogTemplate(UINT nIDTemplate, std::wstring_view defaultFace,
                                             int defaultPoints) {
  // Id 0 or an unknown template leaves m_rewritten empty, which GetTemplate reports as null.
  const qwl::DialogTemplate* t = nIDTemplate ? qwl::FindDialogTemplate(nIDTemplate) : nullptr;
  if (!t) return;
  // The scaling works on a copy, so the loaded template keeps its own point size and a second
  // construction does not scale it twice.
  qwl::DialogTemplate copy = *t;
  const pellard::ustring face = t->HasFont() ? t->fontFace : pellard::ustring(defaultFace);
  const int points = t->HasFont() ? t->pointSize : defaultPoints;
  copy.fontFace = face;
  copy.pointSize = static_cast<int>(qwl::ScaledPointSize(points, pellard::GetScaleFactor(true)));
  // A template without a font has just been given the default face and size; the style bit marks
  // that it now carries one.
  copy.style |= qwl::DS_SETFONT;
  m_hasDlgInit = !copy.dlgInit.empty();
  m_rewritten = std::move(copy);
}

namespace detail {

// Saving parses the field into value, loading writes value out with 8 decimals. A field that does
// not parse is reported to the user and fails the exchange.
void AuxTextFloatFormat(qwl::DataExchange* pDX, int id, double& value) {
  qwl::Window* edit = pDX->PrepareEditCtrl(id);
  if (!edit) return;
  if (pDX->m_bSaveAndValidate) {
    pellard::ustring text = edit->GetWindowText();
    if (text.size() > 399) text.resize(399);
    bool ok = false;
    const double parsed = pellard::ustring::strtod(text, &ok);
    if (!ok) {
      qwl::ShowValidationMessage(qwl::AFX_IDP_PARSE_REAL);
      pDX->Fail();
    }
    pDX->Stored(value, value);
    value = parsed;
  } else {
    edit->SetWindowText(pellard::ustring::fcvt(value, 8, true));
  }
}

// An entry is a file name with an optional anchor: "a.htm#b" gives file a.htm and anchor b, while
// "a.htm#b#c" splits into three parts and is refused. The result is true only if the file exists
// in the help folder, though path is already filled in when that last test fails.
bool GetHelpPath(qwl::Window*, const wchar_t* key, pellard::ustring& path, pellard::ustring& anchor) {
  path.clear();
  if (!key) return false;
  const pellard::ustring entry = pellard::CContextHelpInstance::Ref().GetHelpFileName(key);
  if (entry.empty()) return false;
  pellard::ustring file = entry;
  if (entry.find(L'#') != pellard::ustring::npos) {
    std::vector<pellard::ustring> parts;
    entry.split(L'#', parts, false);
    if (parts.size() != 2) return false;
    file = parts[0];
    anchor = parts[1];
  }
  path = pellard::MakePath(L"", pellard::GetHelpFolder(), file, L"");
  return pellard::FileExists(path);
}

bool OpenHelp(qwl::Window* window, const wchar_t* key) {
  if (!key) return false;
  // The key itself, for those who write the help pages (both right-hand modifiers held; Qt
  // cannot tell the sides apart, so Shift and Ctrl together).
  if (qwl::GetKeyState(pellard::VK_RSHIFT) && qwl::GetKeyState(pellard::VK_RCONTROL)) {
    qwl::ShowMessageBox(window, key, {}, pellard::MB_OK | pellard::MB_ICONINFORMATION);
    // Showing the key counts as not opened, so no help page follows.
    return false;
  }
  pellard::ustring path, anchor;
  if (!GetHelpPath(window, key, path, anchor)) return false;
  return OpenHelpPage(window, path, anchor);
}

bool OpenHelpPage(qwl::Window* owner, const pellard::ustring& path, const pellard::ustring& anchor) {
  const pellard::ustring url = qwl::HelpAddress(path, anchor);
  pellard::ustring command;
  pellard::RegGetValue(pellard::HKEY_CLASSES_ROOT, L"htmlfile\\Shell\\Open\\Command", L"", command);
  if (command.empty()) {
    // This system has no shell registration of its own; the program's settings may name a viewer,
    // and without one the desktop's default opens the page.
    pellard::ustring settingsKey;
    if (pellard::RegGetDefaultKeyName(nullptr, nullptr, L"Help", settingsKey)) {
      pellard::RegGetValue(pellard::HKEY_CURRENT_USER, settingsKey, L"ViewerCommand", command);
    }
  }
  // The command may still be empty here; the viewer service is asked all the same, and the message
  // box appears only when it declines.
  const pellard::ustring program = qwl::ViewerProgramFromCommand(command);
  if (qwl::HelpViewerService::Get()->Open(program, url)) return true;
  const pellard::ustring page = anchor.empty() ? path : pellard::ustring(path + L"#" + anchor);
  qwl::ShowMessageBox(owner, pellard::ustring::format(pellard::ustring::xload(kModuleName, IDS_HELP_NOT_SHOWN), page),
                      {}, pellard::MB_OK | pellard::MB_ICONINFORMATION);
  return false;
}

// Loads the menu afresh for each call, so changes made by the two callbacks last for one showing.
// preTranslate sees the resource's own texts, postTranslate the translated ones.
void ShowContextMenu(qwl::Window* window, HINSTANCE inst, const wchar_t* name, qwl::CPoint pt,
                     const std::function<void(qwl::HMENU)>& preTranslate,
                     const std::function<void(qwl::HMENU)>& postTranslate) {
  if (pt.x == -1 && pt.y == -1) {
    // The menu key: just inside the client area's top-left corner.
    qwl::POINT origin{0, 0};
    window->ClientToScreen(&origin);
    pt = qwl::CPoint{origin.x + 5, origin.y + 5};
  }
  if (!name || !IS_INTRESOURCE(name)) return;
  auto menu = qwl::LoadMenu(inst, static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name)));
  if (!menu) return;
  preTranslate(menu.get());
  pellard::XlateMenu(menu.get());
  postTranslate(menu.get());
  // Declared after menu and therefore destroyed before it, so the wrapper does not outlive the
  // menu it is attached to.
  CCustomMenu drawn;
  drawn.Attach(menu.get());
  qwl::MenuModel* popup = drawn.GetSubMenu(0);
  if (!popup) return;
  qwl::TrackPopupMenu(popup, qwl::TPM_LEFTALIGN | qwl::TPM_TOPALIGN, pt.x, pt.y, window);
}

// Finds the pop-up that owns the item id within the tracked menu and lets its drawer fill in the
// size. False tells the caller to fall back to the default handling.
bool MeasureTrackedMenuItem(qwl::MEASUREITEMSTRUCT* mis) {
  qwl::MenuModel* tracked = qwl::GetTrackedMenu();
  if (!mis || mis->CtlType != qwl::ODT_MENU || !tracked) return false;
  qwl::MenuModel* popup = tracked->FindPopupMenuFromID(mis->itemID);
  qwl::MenuOwnerDraw* drawer = popup ? popup->GetOwnerDraw() : nullptr;
  if (!drawer) return false;
  drawer->MeasureItem(mis);
  return true;
}

// Offers the message to the ancestors from the parent outwards; the first non-zero answer ends the
// walk and marks the message as handled. The window itself is not asked.
BOOL AncestorPreTranslate(qwl::Window* window, qwl::MSG* msg) {
  for (qwl::Window* p = window->GetParent(); p; p = p->GetParent()) {
    if (p->SendMessage(qwl::WM_ANCESTOR_PRETRANSLATE, 0, reinterpret_cast<LPARAM>(msg)) != 0)
      return qwl::TRUE;
  }
  return qwl::FALSE;
}

}  // namespace detail

CContextHelpRegistar::CContextHelpRegistar(const std::type_info& type) {
  pellard::CContextHelpInstance::Ref().RegisterClassW(qwl::RuntimeClassKey(type));
}

CContextHelpRegistar::CContextHelpRegistar(const pellard::ustring& list) {
  std::vector<pellard::ustring> keys;
  list.split(L',', keys, false);
  for (const auto& k : keys) pellard::CContextHelpInstance::Ref().RegisterClassW(k);
}

}  // namespace quilmet
