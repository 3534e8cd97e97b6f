/*
 * Provides property pages with scaled templates and the sheet that hosts them, either as tabs or
 * as a wizard. Before the window is made, BuildPropPageArray gives the pages their templates and
 * PropSheetProc scales the sheet's font. OnInitDialog then registers layout rules, labels buttons
 * and tabs, and runs the first layout. Later size changes go to the layout engine for a tabbed
 * sheet and to hand-written placement for a wizard, whose buttons all lead to the active page.
 */
#include "quilmet/ResizablePropertySheet.h"

#include <pellard/translator.h>

#include "quilmet/QuilmetApp.h"
#include "qwl/draw.h"
#include "qwl/screen.h"

namespace quilmet {

// --- CResizablePropertyPage -----------------------------------------------------------------------
CResizablePropertyPage::CResizablePropertyPage(UINT nIDTemplate)
    : CResizableWndMFC<CPropertyPageCE>(nIDTemplate, nullptr, 0), m_dlgTemplate(nIDTemplate, L"Tahoma", 8) {}

CResizablePropertyPage::CResizablePropertyPage(UINT nIDPortrait, UINT nIDWide)
    : CResizablePropertyPage(pellard::IsWideScreen() ? nIDWide : nIDPortrait) {}

QWL_BEGIN_MESSAGE_MAP(CResizablePropertyPage, CPropertyPageCE)
m.OnContextMenu(&CResizablePropertyPage::OnContextMenuMsg);
m.OnInitMenuPopup(&CResizablePropertyPage::OnInitMenuPopupMsg);
m.Message(qwl::WM_MEASUREITEM, &CResizablePropertyPage::OnMeasureItemMessage);
m.OnSize(&CResizablePropertyPage::OnSize);
m.Message(qwl::WM_KEYDOWN, &CResizablePropertyPage::OnKeyDownMsg);
m.Message(qwl::WM_HELP, &CResizablePropertyPage::OnHelp);
m.Message(qwl::WM_CONTEXT_HELP, &CResizablePropertyPage::OnHelp);
QWL_END_MESSAGE_MAP()

CResizablePropertySheet& CResizablePropertyPage::GetPSheet() {
  // Looks for the sheet by two routes, then falls back to one shared sheet, made on first need and
  // not deleted. The returned reference is therefore valid even for a page outside such a sheet.
  if (auto* s = dynamic_cast<CResizablePropertySheet*>(GetParentSheet())) return *s;
  if (auto* s = dynamic_cast<CResizablePropertySheet*>(GetParent())) return *s;
  static CResizablePropertySheet* fallback =
      new CResizablePropertySheet(static_cast<const wchar_t*>(nullptr), nullptr, 0, 0, nullptr);
  return *fallback;
}

const qwl::COLORREF* CResizablePropertyPage::OnCtlColor(void*, qwl::Window*, UINT) {
  // Null until OnInitDialog has set the colour; afterwards the same colour is given for every
  // control. The pointer refers to a member, so it must not outlive the page.
  return m_brushBack ? &*m_brushBack : nullptr;
}

BOOL CResizablePropertyPage::OnInitDialog() {
  m_bInitialized = false;
  pellard::XlateWnd(this);
  // The sheet's own OnInitDialog does not call Translate, so its texts are translated from here,
  // by the first page to be initialised.
  GetPSheet().Translate();
  // A page sits inside the sheet, so it is laid out without full-screen mode and with a caption
  // height of 0.
  m_bFullScreen = qwl::FALSE;
  Initialize(pellard::CCaptionCtrl::GetDefaultMode(), 0);
  CPropertyPageCE::OnInitDialog();
  m_brushBack = qwl::GetSysColor(qwl::COLOR_BTNFACE | qwl::SYS_COLOR_INDEX_FLAG);
  m_bInitialized = true;
  m_resizableWnd.OnResizeClientArea(-1, -1, true, false);
  return qwl::TRUE;
}

LRESULT CResizablePropertyPage::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  return EngineFirstWindowProc(msg, wParam, lParam);
}

void CResizablePropertyPage::OnSize(UINT, int cx, int cy) {
  OnSizeOwnClient(cx, cy);
}

LRESULT CResizablePropertyPage::OnHelp(WPARAM, LPARAM) {
  const pellard::ustring key = GetRuntimeClassName();
  OpenHelp(this, key.c_str());
  return qwl::TRUE;
}

// --- CResizablePropertySheet ---------------------------------------------------------------------------
void CResizablePropertySheet::Construct() {
  // The callback is used only when this flag is set, so the two assignments belong together.
  m_psh.dwFlags |= qwl::PSH_USECALLBACK;
  m_psh.pfnCallback = &CResizablePropertySheet::PropSheetProc;
  m_dwFlags = 0x1 | 0x4;
}

CResizablePropertySheet::CResizablePropertySheet(UINT nIDCaption, qwl::Window* pParent, UINT iSelectPage,
                                                 UINT nIDCaptionIcon, HINSTANCE hCaptionIconInst)
    : CResizableWndMFC<CPropertySheetCE>(nIDCaption, pParent, iSelectPage),
      m_nIDCaptionIcon(nIDCaptionIcon),
      m_hCaptionIconInst(hCaptionIconInst) {
  Construct();
}

CResizablePropertySheet::CResizablePropertySheet(const wchar_t* caption, qwl::Window* pParent,
                                                 UINT iSelectPage, UINT nIDCaptionIcon,
                                                 HINSTANCE hCaptionIconInst)
    : CResizableWndMFC<CPropertySheetCE>(caption, pParent, iSelectPage),
      m_nIDCaptionIcon(nIDCaptionIcon),
      m_hCaptionIconInst(hCaptionIconInst) {
  Construct();
}

QWL_BEGIN_MESSAGE_MAP(CResizablePropertySheet, CPropertySheetCE)
m.OnSize(&CResizablePropertySheet::OnSizeMsg);
m.Message(qwl::WM_WINDOWPOSCHANGED, &CResizablePropertySheet::OnWindowPosChanged);
m.Message(qwl::WM_DESTROY, &CResizablePropertySheet::OnDestroy);
m.Message(qwl::WM_CONTEXT_HELP, &CResizablePropertySheet::OnHelp);
QWL_END_MESSAGE_MAP()

int CResizablePropertySheet::PropSheetProc(qwl::HWND, UINT message, LPARAM lParam) {
  // Acts just before the sheet's window is created, the one moment when changes to the template
  // still take effect. Other notifications are ignored.
  if (message != qwl::PSCB_PRECREATE || !lParam) return 0;
  // The sheet's template is an object here, so the rewritten font never outgrows a buffer.
  auto* t = reinterpret_cast<qwl::DialogTemplate*>(lParam);
  t->style |= qwl::WS_SYSMENU | qwl::WS_MAXIMIZEBOX;
  // A template without a font is treated as Tahoma at 8 points, and the size is then scaled like
  // any other.
  const pellard::ustring face = t->HasFont() ? t->fontFace : pellard::ustring(L"Tahoma");
  const int points = t->HasFont() ? t->pointSize : 8;
  t->fontFace = face;
  t->pointSize = static_cast<int>(qwl::ScaledPointSize(points, pellard::GetScaleFactor(true)));
  return 0;
}

void CResizablePropertySheet::BuildPropPageArray() {
  // The base fills the array first, so the entries changed below are not overwritten.
  CPropertySheetCE::BuildPropPageArray();
  for (int i = 0; i < GetPageCount(); ++i) {
    auto* page = dynamic_cast<CResizablePropertyPage*>(GetPage(i));
    if (!page) continue;
    if (const qwl::DialogTemplate* t = page->GetDialogTemplate()) {
      page->m_psp.pResource = t;
      // Tells the platform to take the template from pResource instead of loading it by id. Pages
      // of another class, or without a scaled template, keep what the base set.
      page->m_psp.dwFlags |= qwl::PSP_DLGINDIRECT;
    }
  }
}

void CResizablePropertySheet::Translate() {
  // Every page calls this while it is initialised, so the flag keeps texts that are already
  // translated from being translated again.
  if (m_bTranslated) return;
  pellard::XlateWnd(this);
  m_bTranslated = true;
}

BOOL CResizablePropertySheet::OnInitDialog() {
  m_bInitialized = false;
  if (qwl::Window* tab = GetDlgItem(qwl::AFX_IDC_TAB_CONTROL)) tab->ModifyStyle(0x200, 0);
  DWORD style = 0x20;
  if (!(m_dwFlags & 0x2)) style |= 0x2;
  // The constructor's flags, 0x1 | 0x4, give style 0x26 for a tabbed sheet and 0x22 for a wizard,
  // which does not get bit 0x4.
  if ((m_dwFlags & 0x4) && !IsWizard()) style |= 0x4;
  const HINSTANCE iconModule = m_hCaptionIconInst ? m_hCaptionIconInst : qwl::AfxGetResourceHandle();
  GetCaptionCtrl().Create(this, m_nIDCaptionIcon, iconModule, style, 0);
  struct Row {
    int id;
    UINT text;
    double mx, my, gx, gy;
  };
  // Maps a control id to its string id and to the four layout numbers passed on to AddControl. A
  // string id of 0 leaves the control's text alone, and the last row matches children whose id is
  // 0.
  static const Row kRows[] = {
      {qwl::IDOK, 4001, 1, 1, 0, 0},
      {qwl::IDCANCEL, 4002, 1, 1, 0, 0},
      {qwl::IDHELP, 4011, 1, 1, 0, 0},
      {qwl::ID_APPLY_NOW, 4006, 1, 1, 0, 0},
      {qwl::ID_WIZBACK, 4003, 1, 1, 0, 0},
      {qwl::ID_WIZNEXT, 4004, 1, 1, 0, 0},
      {qwl::ID_WIZFINISH, 4005, 1, 1, 0, 0},
      {qwl::AFX_IDC_TAB_CONTROL, 0, 0, 0, 1, 0},
      {qwl::AFX_IDC_WIZ_DIVIDER, 0, 0, 1, 1, 0},
      {0, 0, 0, 0, 1, 1},
  };
  EnumChildWindows([this](qwl::Window* child) {
    for (const Row& r : kRows) {
      if (child->GetDlgCtrlID() != r.id) continue;
      if (r.text) {
        const pellard::ustring text = pellard::ustring::xload(kModuleName, r.text);
        // If the string cannot be loaded, the button keeps the text it already has.
        if (!text.empty()) child->SetWindowText(text);
      }
      AddControl(r.id, r.mx, r.my, r.gx, r.gy);
    }
    return true;
  });
  CPropertySheetCE::OnInitDialog();
  AddControl(0, 0, 0, 1, 1);
  Initialize(GetCaptionCtrl().GetMode(), GetCaptionCtrl().GetHeight());
  if (qwl::TabCtrl* tab = GetTabControl()) {
    for (int i = 0; i < tab->GetItemCount(); ++i) {
      qwl::PropertyPage* page = GetPage(i);
      pellard::ustring label;
      auto* rp = dynamic_cast<CResizablePropertyPage*>(page);
      // A page's own caption wins. Otherwise the tab's present text, cut to 256 characters, is
      // translated in place and written back; this also covers pages of another class.
      if (rp && !rp->GetCaption().empty()) {
        label = rp->GetCaption();
      } else {
        std::wstring text = tab->GetItemText(i).substr(0, 256);
        pellard::CTranslatorInstance::Ref().XlateEx(text);
        label = text;
      }
      tab->SetItemText(i, label);
    }
  }
  m_resizableWnd.SetupFullScreenMode(true, true);
  m_bFullScreen = qwl::TRUE;
  m_bInitialized = true;
  // First layout, run only now that the rules are registered, full-screen mode is set up and the
  // flag above is true.
  m_resizableWnd.OnResizeClientArea(-1, -1, true, true);
  return qwl::TRUE;
}

LRESULT CResizablePropertySheet::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // The caption may consume a message, and then nothing further sees it. The engine comes next,
  // and activation and setting changes stop after it so that the platform does not act on them as
  // well.
  if (pellard::CCaptionEnabledWindow::OnWindowProc(msg, wParam, lParam, result)) return result;
  CResizableWndMFC<CPropertySheetCE>::OnWindowProc(msg, wParam, lParam);
  if (msg == qwl::WM_ACTIVATE || msg == qwl::WM_SETTINGCHANGE) return 0;
  return CResizableWndMFC<CPropertySheetCE>::WindowProc(msg, wParam, lParam);
}

BOOL CResizablePropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (qwl::LOWORD(wParam)) {
    case qwl::ID_WIZBACK:
      // The wizard buttons are dealt with completely here and do not reach the base, while OK and
      // Cancel only record their result and then continue to it.
      OnWizBackButton();
      return qwl::TRUE;
    case qwl::ID_WIZNEXT:
      OnWizNextButton();
      return qwl::TRUE;
    case qwl::ID_WIZFINISH:
      OnWizFinishButton();
      return qwl::TRUE;
    case qwl::IDOK:
      m_nModalResult = qwl::IDOK;
      break;
    case qwl::IDCANCEL:
      m_nModalResult = qwl::IDCANCEL;
      break;
    default:
      break;
  }
  return CPropertySheetCE::OnCommand(wParam, lParam);
}

void CResizablePropertySheet::Navigate(bool next) {
  auto* page = dynamic_cast<CResizablePropertyPage*>(GetActivePage());
  if (!page) return;
  // The page decides: -1 stays, 0 moves to the neighbour, and another value is used as the target
  // index. From page 2, Next goes to 3 on a 0 and to 5 on a 5; Back goes to 1 on a 0.
  const LRESULT r = next ? page->OnWizardNext() : page->OnWizardBack();
  SetRedraw(qwl::FALSE);
  if (r != -1) {
    const int target = r != 0 ? static_cast<int>(r) : GetActiveIndex() + (next ? 1 : -1);
    SetActivePage(target);
  }
  // Reached on a refusal too, so drawing is switched on again in either case. The Invalidate then
  // repaints what was held back.
  SetRedraw(qwl::TRUE);
  Invalidate(qwl::TRUE);
}

void CResizablePropertySheet::OnWizBackButton() {
  Navigate(false);
}
void CResizablePropertySheet::OnWizNextButton() {
  Navigate(true);
}

void CResizablePropertySheet::OnWizFinishButton() {
  auto* page = dynamic_cast<CResizablePropertyPage*>(GetActivePage());
  // The sheet closes only if the page agrees, and DoModal's caller can recognise this ending by
  // ID_WIZFINISH.
  if (page && page->OnWizardFinish()) EndDialog(qwl::ID_WIZFINISH);
}

BOOL CResizablePropertySheet::PressButton(int button) {
  switch (button) {
    // Wizard buttons take the same path as a click, so the page is asked here too. The others are
    // sent on as a message, and an unknown button gives FALSE.
    case qwl::PSBTN_BACK:
      OnWizBackButton();
      return qwl::TRUE;
    case qwl::PSBTN_NEXT:
      OnWizNextButton();
      return qwl::TRUE;
    case qwl::PSBTN_FINISH:
      OnWizFinishButton();
      return qwl::TRUE;
    case qwl::PSBTN_OK:
    case qwl::PSBTN_APPLYNOW:
    case qwl::PSBTN_CANCEL:
    case qwl::PSBTN_HELP:
      return static_cast<BOOL>(SendMessage(qwl::PSM_PRESSBUTTON, static_cast<WPARAM>(button)));
    default:
      return qwl::FALSE;
  }
}

void CResizablePropertySheet::OnSize(UINT type, int, int) {
  const int screenW = pellard::GetSystemMetrics(qwl::SM_CXSCREEN);
  const int screenH = pellard::GetSystemMetrics(qwl::SM_CYSCREEN);
  // A type of -1 marks a call that is not answering a size message, so there is nothing to pass to
  // the platform.
  if (type != static_cast<UINT>(-1)) Default();
  if (!m_bInitialized) return;
  if (!IsWizard()) {
    m_resizableWnd.OnResizeClientArea(screenW, screenH, true, false);
    return;
  }
  // The wizard's own layout: the page under the caption, the buttons in the bottom-right corner.
  qwl::RECT client;
  GetClientRect(&client);
  qwl::Window* back = GetDlgItem(qwl::ID_WIZBACK);
  for (qwl::Window* child : GetChildren()) {
    QWidget* w = child->GetWidget();
    if (!w || w->property("qwl_nonclient").toBool()) continue;
    const qwl::CRect r = qwl::CRect::fromQRect(child->GetPlacedWidget()->geometry());
    switch (child->GetDlgCtrlID()) {
      case 0:
        if (back && back->GetWidget()) {
          // The page fills the space between caption and buttons. With a client area of 480 by
          // 272, a caption of 26 and buttons 24 high, it runs from 26 to 272 - 24 - 6 = 242.
          // Without a Back button it is not moved.
          const qwl::CRect target(0, pellard::GetSystemMetrics(qwl::SM_CYCAPTION), client.right,
                                  client.bottom - back->GetWidget()->height() - 6);
          // A child already in place is left alone, here and in the cases below, which spares
          // needless moves on repeated size messages.
          if (r != target)
            child->SetWindowPos(nullptr, target.left, target.top, target.Width(), target.Height(),
                                qwl::SWP_NOZORDER);
        }
        break;
      case qwl::AFX_IDC_TAB_CONTROL:
        if (r != qwl::CRect(-1, -1, -1, -1)) {
          // A wizard shows no tabs, so the control is moved out of the corner and hidden.
          child->SetWindowPos(nullptr, -1, -1, -1, -1, qwl::SWP_NOZORDER);
          child->ModifyStyle(qwl::WS_VISIBLE, 0);
        }
        break;
      case qwl::ID_WIZBACK: {
        // Leaves room for a neighbour of the same width: with a client width of 480 and buttons 70
        // wide, Back spans 334 to 404 and Next starts at 407, a gap of 3.
        const int left = client.right - 2 * r.Width() - 6;
        const int top = client.bottom - r.Height() - 3;
        if (r.left != left || r.top != top) {
          child->SetWindowPos(nullptr, left, top, 0, 0, qwl::SWP_NOSIZE | qwl::SWP_NOZORDER);
        }
        break;
      }
      case qwl::ID_WIZNEXT:
      case qwl::ID_WIZFINISH: {
        // Next and Finish share one place, 3 pixels in from the right and bottom edges.
        const int left = client.right - r.Width() - 3;
        const int top = client.bottom - r.Height() - 3;
        if (r.left != left || r.top != top) {
          child->SetWindowPos(nullptr, left, top, 0, 0, qwl::SWP_NOSIZE | qwl::SWP_NOZORDER);
        }
        break;
      }
      default:
        break;
    }
  }
  UpdateWindow();
}

void CResizablePropertySheet::OnDestroy() {
  Default();
}

LRESULT CResizablePropertySheet::OnHelp(WPARAM, LPARAM) {
  // Help is passed to the active page, whose OnHelp opens the page for its own class name. With no
  // active page nothing opens, but the message still counts as handled.
  if (qwl::PropertyPage* page = GetActivePage()) page->SendMessage(qwl::WM_CONTEXT_HELP, 0, 0);
  return qwl::TRUE;
}

}  // namespace quilmet
