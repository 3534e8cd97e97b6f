/*
 * Runs a set of dialog pages inside one window, either behind tabs or as the steps of a wizard.
 * DoModal builds the window around the largest page template, opens the start page and runs the
 * modal loop; a page's own window is made only when the page is first activated. Page changes go
 * through Activate, which lets the old page refuse to be left and the new one refuse to be shown.
 * Buttons, keys and the caption's close all become WM_COMMAND, and OK, Cancel and Finish lead to
 * EndDialog once the pages agree. m_active is an index into m_pages, or -1 when no page is shown.
 */
#include "qwl/sheet.h"

#include <pellard/exception.h>
#include <pellard/opening.h>

#include <QPlainTextEdit>
#include <QTabBar>
#include <algorithm>

#include <QGuiApplication>

#include "qwl/modal.h"
#include "qwl/resources.h"
#include "qwl/screen.h"
#include "qwl/scrollframe.h"

namespace qwl {

// --- PropertyPage ---------------------------------------------------------------------------------
PropertyPage::PropertyPage() = default;

PropertyPage::PropertyPage(UINT nIDTemplate, UINT) : Dialog(nIDTemplate, nullptr) {
  m_psp.templateId = nIDTemplate;
}

// The first activation comes right after OnInitDialog, which sets the flag, so only later
// activations refresh the controls from the page's members.
BOOL PropertyPage::OnSetActive() {
  if (m_bFirstSetActive) {
    m_bFirstSetActive = false;
  } else {
    UpdateData(FALSE);
  }
  return TRUE;
}

// The result is a veto: when UpdateData fails, the sheet stays on this page, whether the user was
// changing page or pressing OK or Apply.
BOOL PropertyPage::OnKillActive() {
  return UpdateData(TRUE);
}
// OK and Apply both arrive here, so a page that overrides only OnOK is run by either. This version
// always accepts; a page that must be able to refuse overrides OnApply itself.
BOOL PropertyPage::OnApply() {
  OnOK();
  return TRUE;
}
void PropertyPage::OnOK() {}
void PropertyPage::OnCancel() {}
void PropertyPage::OnReset() {
  OnCancel();
}
BOOL PropertyPage::OnQueryCancel() {
  return TRUE;
}
LRESULT PropertyPage::OnWizardBack() {
  return 0;
}
// The sheet reads the result of this and of OnWizardBack the same way: 0 moves to the neighbouring
// page, -1 stays, and any other value is the template id of the page to go to.
LRESULT PropertyPage::OnWizardNext() {
  return 0;
}
BOOL PropertyPage::OnWizardFinish() {
  return TRUE;
}

// Ends the whole sheet, not just the page; a page that belongs to no sheet ignores the call.
void PropertyPage::EndDialog(int result) {
  if (m_pSheet) m_pSheet->EndDialog(result);
}

bool PropertyPage::IsEnding() const {
  return m_pSheet ? m_pSheet->IsEnding() : Dialog::IsEnding();
}

BOOL PropertyPage::OnInitDialog() {
  // Set again whenever the page's window is made, so a page object reused for another run of the
  // sheet starts with a first activation once more.
  m_bFirstSetActive = true;
  return Dialog::OnInitDialog();
}

// The enabled state of the Apply button is the only record of a change: the button is created
// disabled and OnApplyButton disables it again.
void PropertyPage::SetModified(BOOL changed) {
  if (m_pSheet) m_pSheet->EnableDlgItem(ID_APPLY_NOW, changed != FALSE);
}

pellard::ustring PropertyPage::GetTemplateCaption() const {
  const DialogTemplate* t =
      (m_psp.dwFlags & PSP_DLGINDIRECT) && m_psp.pResource ? m_psp.pResource : ResolveTemplate();
  return t ? t->caption : pellard::ustring();
}

// --- PropertySheet -----------------------------------------------------------------------------------
PropertySheet::PropertySheet() = default;

PropertySheet::PropertySheet(std::wstring_view caption, Window* parent, UINT selectPage)
    : m_pParentWnd(parent) {
  m_psh.caption = pellard::ustring(caption);
  m_psh.nStartPage = selectPage;
}

PropertySheet::~PropertySheet() = default;

QWL_BEGIN_MESSAGE_MAP(PropertySheet, Window)
m.OnMouseWheel(&PropertySheet::OnMouseWheel);
QWL_END_MESSAGE_MAP()

void PropertySheet::AddPage(PropertyPage* page) {
  if (!page) return;
  // The sheet keeps the bare pointer and never deletes the page, so the page must live as long as
  // it is in the list.
  page->m_pSheet = this;
  m_pages.push_back(page);
  if (m_hWnd) {
    // The page is already in the list, so a third page gets tab 2; tab indexes and page indexes
    // must stay equal, because tab selections are used directly as page indexes.
    if (TabCtrl* t = GetTabControl()) t->InsertItem(GetPageCount() - 1, page->GetTemplateCaption());
  }
}

void PropertySheet::RemovePage(int index) {
  if (index < 0 || index >= GetPageCount()) return;
  PropertyPage* page = m_pages[static_cast<std::size_t>(index)];
  if (page->m_hWnd) page->DestroyWindow();
  m_pages.erase(m_pages.begin() + index);
  if (m_hWnd) {
    if (TabCtrl* t = GetTabControl()) t->DeleteItem(index);
  }
  // Keeps m_active on the same page after the shift: removing page 1 while page 3 is active leaves
  // 2. Removing the active page itself leaves -1, and no other page is opened in its place.
  if (m_active == index) m_active = -1;
  if (m_active > index) --m_active;
}

void PropertySheet::RemovePage(PropertyPage* page) {
  // A page that is not in the list gives index -1, which the other overload ignores.
  RemovePage(GetPageIndex(page));
}

PropertyPage* PropertySheet::GetPage(int index) const {
  // Throws instead of returning null, so callers use the result unchecked and must pass a valid
  // index.
  if (index < 0 || index >= GetPageCount()) THROW_WIN(L"PropertySheet", 87);
  return m_pages[static_cast<std::size_t>(index)];
}

int PropertySheet::GetPageIndex(const PropertyPage* page) const {
  for (std::size_t i = 0; i < m_pages.size(); ++i) {
    if (m_pages[i] == page) return static_cast<int>(i);
  }
  return -1;
}

PropertyPage* PropertySheet::GetActivePage() const {
  return (m_active >= 0 && m_active < GetPageCount()) ? m_pages[static_cast<std::size_t>(m_active)] : nullptr;
}

TabCtrl* PropertySheet::GetTabControl() const {
  return dynamic_cast<TabCtrl*>(GetDlgItem(AFX_IDC_TAB_CONTROL));
}

void PropertySheet::SetTitle(std::wstring_view title) {
  m_psh.caption = pellard::ustring(title);
  SetWindowText(title);
}

// Brings each page's m_psp up to date before it is read for sizes, titles and windows. A page with
// a template in memory is marked indirect; otherwise the id is copied, which OnCommand also needs
// to match a wizard page's answer. A page already marked indirect keeps the resource it carries,
// so running this again changes nothing for it.
void PropertySheet::BuildPropPageArray() {
  for (PropertyPage* p : m_pages) {
    if (!(p->m_psp.dwFlags & PSP_DLGINDIRECT)) p->m_psp.templateId = p->m_nIDTemplate;
    if (p->m_lpDialogTemplate && !(p->m_psp.dwFlags & PSP_DLGINDIRECT)) {
      p->m_psp.dwFlags |= PSP_DLGINDIRECT;
      p->m_psp.pResource = p->m_lpDialogTemplate;
    }
  }
}

// A template in memory wins over the id. The lookup by id starts at the current resource module,
// so that module must be set while the sheet runs, as pages are created late.
const DialogTemplate* PropertySheet::PageTemplate(const PropertyPage* p) const {
  if ((p->m_psp.dwFlags & PSP_DLGINDIRECT) && p->m_psp.pResource) return p->m_psp.pResource;
  return FindDialogTemplate(p->m_psp.templateId ? p->m_psp.templateId : p->m_nIDTemplate);
}

void PropertySheet::CreateSheetWindow(QWidget* owner) {
  m_template = DialogTemplate{};
  m_template.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
  m_template.caption = m_psh.caption;
  m_template.fontFace = L"MS Shell Dlg";
  m_template.pointSize = 8;
  if ((m_psh.dwFlags & PSH_USECALLBACK) && m_psh.pfnCallback) {
    // The callback gets the template before its font and style are read below, so changes to those
    // take effect; the window's title is taken from m_psh.
    m_psh.pfnCallback(nullptr, PSCB_PRECREATE, reinterpret_cast<LPARAM>(&m_template));
  }
  BuildPropPageArray();
  const QFont font = TemplateFont(m_template);
  const BaseUnits units = BaseUnitsOf(font);
  // The page area fits the largest page.
  int pageW = 0, pageH = 0;
  for (PropertyPage* p : m_pages) {
    if (const DialogTemplate* t = PageTemplate(p)) {
      // Each page is measured with its own template's font, since equal dialog units give
      // different pixel sizes in different fonts. The maximum is therefore taken in pixels, for
      // width and height separately.
      const SIZE s = MapDialogSize(t->cx, t->cy, BaseUnitsOf(TemplateFont(*t)));
      pageW = std::max(pageW, s.cx);
      pageH = std::max(pageH, s.cy);
    }
  }
  auto* w = new WindowWidget(owner, Qt::Dialog);
  w->setFont(font);
  w->setWindowTitle(ToQ(m_psh.caption));
  AttachWidgetInternal(w, 0, m_template.style, 0);
  const int margin = IsWizard() ? 0 : 2;
  SIZE button = MapDialogSize(50, 14, units);
  const int gap = 3;
  auto* tab = AdoptChild(std::make_unique<TabCtrl>());
  ControlTemplate tabT =
      tmpl::Control(L"", AFX_IDC_TAB_CONTROL, L"SysTabControl32", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0);
  QWidget* tabWidget = CreateStandardControlWidget(tabT, w);
  tab->Attach(tabWidget, AFX_IDC_TAB_CONTROL, tabT.style);
  for (PropertyPage* p : m_pages) {
    pellard::ustring title = (p->m_psp.dwFlags & PSP_USETITLE) ? p->m_psp.title : pellard::ustring();
    // A title set on the page wins; a missing or empty one falls back to the template's caption.
    // Wizard tabs are filled too, because Activate reads the wizard's caption from them.
    if (title.empty()) {
      if (const DialogTemplate* t = PageTemplate(p)) title = t->caption;
    }
    static_cast<TabCtrl*>(tab)->InsertItem(static_cast<TabCtrl*>(tab)->GetItemCount(), title);
  }
  // A wizard keeps its tab control, hidden and with no height, to hold the page titles and the
  // selection.
  const int tabH = IsWizard() ? 0 : tabWidget->sizeHint().height();
  tabWidget->setGeometry(margin, margin, pageW, tabH);
  if (IsWizard()) tabWidget->hide();
  m_pageRect = CRect(margin, margin + tabH, margin + pageW, margin + tabH + pageH);
  const int buttonsTop = m_pageRect.bottom + gap;
  struct Spec {
    int id;
    const wchar_t* text;
  };
  std::vector<Spec> specs;
  if (IsWizard()) {
    // A wizard is cancelled from its caption bar; its own buttons sit in the bottom-right corner.
    specs = {{ID_WIZBACK, L"< &Back"}, {ID_WIZNEXT, L"&Next >"}, {ID_WIZFINISH, L"&Finish"}};
  } else {
    specs = {{IDOK, L"OK"}, {IDCANCEL, L"Cancel"}};
    if (!(m_psh.dwFlags & PSH_NOAPPLYNOW)) specs.push_back({ID_APPLY_NOW, L"&Apply"});
  }
  if (m_psh.dwFlags & PSH_HASHELP) specs.push_back({IDHELP, L"Help"});
  // The row of buttons fits the page's width; narrow pages get narrower buttons (Finish shares
  // Next's place).
  const int shown = static_cast<int>(specs.size()) - (IsWizard() ? 1 : 0);
  const int width = 2 * margin + pageW;
  // Takes the gaps off first, one more than there are buttons, and shares out the rest. With a
  // page 150 wide, margin 2 and three buttons, width is 154 and each button gets at most (154 -
  // 12) / 3 = 47 pixels. The inner max avoids a division by zero and the outer one keeps a button
  // at least one pixel wide.
  button.cx = std::max(1, std::min(button.cx, (width - (shown + 1) * gap) / std::max(1, shown)));
  int x = width - gap;
  // Right to left: the last button sits at the right edge; Finish shares Next's place.
  for (auto it = specs.rbegin(); it != specs.rend(); ++it) {
    const bool finish = it->id == ID_WIZFINISH;
    ControlTemplate bt = tmpl::PushButton(it->text, it->id, 0, 0, 0, 0);
    QWidget* bw = CreateStandardControlWidget(bt, w);
    Window* b = AdoptChild(std::make_unique<Button>());
    b->Attach(bw, it->id, bt.style);
    const int left = x - button.cx;
    bw->setGeometry(left, buttonsTop, button.cx, button.cy);
    // Finish comes before Next in this reversed walk and leaves x alone, so Next lands on the same
    // rectangle. Finish starts hidden, and SetWizardButtons later shows one of the two.
    if (!finish) x = left - gap;
    if (finish) bw->hide();
    if (it->id == ID_APPLY_NOW) bw->setEnabled(false);
  }
  w->resize(width, buttonsTop + button.cy + gap);
}

// Makes the page's window on first use and leaves it hidden; later calls find it and return at
// once. Fails when the page has no template or its window is gone after WM_INITDIALOG.
bool PropertySheet::CreatePage(int index) {
  PropertyPage* p = GetPage(index);
  if (p->m_hWnd) return true;
  const DialogTemplate* t = PageTemplate(p);
  if (!t) return false;
  p->m_pSheet = this;
  // A page made later goes where the pages are now.
  CRect where = m_pageRect;
  // m_pageRect is the place computed when the sheet was built; a page that already has a window
  // shows where the sheet has put its pages since.
  for (PropertyPage* other : m_pages) {
    if (other != p && other->m_hWnd && other->GetWidget()) {
      where = CRect::fromQRect(other->GetPlacedWidget()->geometry());
      break;
    }
  }
  // The found template is shared and read-only, so the change from popup to child style is made on
  // a copy.
  DialogTemplate copy = *t;
  copy.style = (copy.style & ~(WS_POPUP | WS_CAPTION)) | WS_CHILD;
  p->CreateDialogWindow(copy, GetWidget(), true);
  p->SetDlgCtrlID(0);
  p->GetWidget()->hide();
  // A page keeps at least its template's size: where the screen leaves less room it scrolls.
  ScrollFrame::Hold(*p->GetWidget());
  // A page takes its controls' places as they are when it is first sized: it meets them at its
  // template's size and is then sized to where the pages are now, so its controls follow the
  // whole change, a page smaller than the largest one filling the page area as well.
  p->GetPlacedWidget()->move(m_pageRect.left, m_pageRect.top);
  p->SendMessage(WM_INITDIALOG);
  // The WM_INITDIALOG handler may have destroyed the window, hence the second check before it is
  // moved.
  if (p->m_hWnd && p->GetWidget()) p->MoveWindow(where, FALSE);
  return p->m_hWnd != nullptr;
}

// Moves to page index, or to the next one in the given direction that accepts. In a wizard going
// forward from page 0, a page 1 whose OnSetActive returns FALSE is passed over and page 2 is
// tried. killDone tells that the old page has already agreed to be left, so it is not asked twice.
BOOL PropertySheet::Activate(int index, int direction, bool killDone) {
  if (index < 0 || index >= GetPageCount()) return FALSE;
  if (index == m_active) return TRUE;
  // Leaving a page and building the next one is an opening of its own (part of the sheet's when
  // it opens).
  const pellard::COpening opening;
  PropertyPage* old = GetActivePage();
  if (old && !killDone && !old->OnKillActive()) return FALSE;
  // A direction of 0 counts as forward; a step of 0 would try the same refusing page forever.
  const int step = direction == 0 ? 1 : direction;
  for (int target = index; target >= 0 && target < GetPageCount(); target += step) {
    if (!CreatePage(target)) return FALSE;
    if (m_loop && m_loop->Ended()) return FALSE;  // the page ended the sheet while it was made
    PropertyPage* page = GetPage(target);
    const BOOL ok = page->OnSetActive();
    // OnSetActive may end the sheet as well; the new page is then neither shown nor made active.
    if (m_loop && m_loop->Ended()) return FALSE;
    if (ok) {
      // The old page is hidden only once the new one has accepted, so a refusal leaves it on view.
      // Show and hide go to the page's widget and its ScrollFrame follows them; raise must go to
      // the frame, which is the widget stacked among the sheet's children.
      if (old && old != page && old->GetWidget()) old->GetWidget()->hide();
      if (page->GetWidget()) {
        page->GetWidget()->show();
        page->GetPlacedWidget()->raise();
      }
      m_active = target;
      if (TabCtrl* t = GetTabControl()) {
        t->SetCurSel(target);
        // A wizard without a caption of its own is titled by the page it shows.
        if (IsWizard() && m_psh.caption.empty()) SetWindowText(t->GetItemText(target));
      }
      return TRUE;
    }
    if (!IsWizard()) break;  // a tab sheet keeps the page it had
  }
  // The tab control may already have moved to the clicked tab, so its selection is put back on the
  // page still shown.
  if (TabCtrl* t = GetTabControl()) t->SetCurSel(m_active);
  return FALSE;
}

BOOL PropertySheet::SetActivePage(int index) {
  if (!m_hWnd) {
    // Before the window exists the call only chooses the start page; an index out of range leaves
    // the earlier choice.
    if (index >= 0 && index < GetPageCount()) m_psh.nStartPage = static_cast<UINT>(index);
    return TRUE;
  }
  const int direction = index < m_active ? -1 : 1;
  return Activate(index, direction, false);
}

BOOL PropertySheet::OnInitDialog() {
  if (GetPageCount() == 0) return TRUE;
  // A start page beyond the end opens the last one: 7 with three pages becomes 2.
  const int start = std::clamp(static_cast<int>(m_psh.nStartPage), 0, GetPageCount() - 1);
  // The defaults first: the first page's OnSetActive may set its own, which then hold.
  if (IsWizard()) SetWizardButtons(PSWIZB_NEXT | (GetPageCount() > 1 ? 0 : PSWIZB_FINISH));
  Activate(start, 1, true);
  return TRUE;
}

INT_PTR PropertySheet::DoModal() {
  // The opening and the closing; the modal loop between them is the person's.
  const pellard::COpening opening;
  Window* owner = m_pParentWnd && m_pParentWnd->IsWindow() ? m_pParentWnd : DefaultOwnerWindow();
  QWidget* ownerWidget = owner && owner->GetWidget() ? owner->GetWidget()->window() : nullptr;
  ModalLoop loop(this, [this] { return DiagnosticName(); });
  // The loop lives on this stack frame, so m_loop must be cleared before returning; EndDialog and
  // IsEnding reach the loop through it.
  m_loop = &loop;
  m_nModalResult = -1;
  m_active = -1;
  try {
    CreateSheetWindow(ownerWidget);
    SetOwner(owner);
    OnInitDialog();
    // A page may end the sheet while it is being opened; the window is then never shown and the
    // loop never runs.
    if (!loop.Ended() && GetWidget()) {
      QWidget* w = GetWidget();
      if (m_bFullScreen) {
        const SIZE s = ScreenService::Get()->ScreenSize();
        w->setWindowFlag(Qt::FramelessWindowHint, true);
        w->setGeometry(0, 0, s.cx, s.cy);
      } else {
        CenterWindow(owner);
      }
      w->setWindowModality(Qt::ApplicationModal);
      w->show();
      if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->activateWindow();
      RunModalHook(*this);
      loop.Run();
    }
  } catch (...) {
    // Exceptions are held until the window is destroyed and m_loop is cleared, then rethrown
    // below, so a failed run leaves no window or dangling pointer behind.
    loop.StoreException(std::current_exception());
  }
  try {
    DestroyWindow();
  } catch (...) {
    loop.StoreException(std::current_exception());
  }
  m_loop = nullptr;
  m_active = -1;
  loop.RethrowIfAny();
  return m_nModalResult;
}

bool PropertySheet::IsEnding() const {
  return m_loop && m_loop->Ended();
}

void PropertySheet::EndDialog(int result) {
  m_nModalResult = result;
  if (m_loop) m_loop->End(result);
}

// Each call sets the whole state of Back, Next and Finish, so a flag left out switches its button
// off. Either finish flag swaps Next for Finish in their shared place: PSWIZB_BACK with
// PSWIZB_DISABLEDFINISH gives an enabled Back and a visible but disabled Finish.
void PropertySheet::SetWizardButtons(DWORD flags) {
  const bool finishing = flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
  if (Window* back = GetDlgItem(ID_WIZBACK)) back->EnableWindow((flags & PSWIZB_BACK) ? TRUE : FALSE);
  if (Window* next = GetDlgItem(ID_WIZNEXT)) {
    next->EnableWindow((flags & PSWIZB_NEXT) ? TRUE : FALSE);
    next->ShowWindow(finishing ? SW_HIDE : SW_SHOW);
  }
  if (Window* finish = GetDlgItem(ID_WIZFINISH)) {
    finish->EnableWindow((flags & PSWIZB_DISABLEDFINISH) ? FALSE : TRUE);
    finish->ShowWindow(finishing ? SW_SHOW : SW_HIDE);
  }
}

void PropertySheet::SetFinishText(std::wstring_view text) {
  if (Window* finish = GetDlgItem(ID_WIZFINISH)) finish->SetWindowText(text);
}

BOOL PropertySheet::PressButton(int button) {
  return static_cast<BOOL>(SendMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(button)));
}

// The active page is checked first, then every page that has a window is applied in page order;
// pages never opened have nothing to apply. The first refusal brings that page up and keeps the
// sheet open. Pages before it have already been applied and are applied again at the next OK.
void PropertySheet::OnOKButton() {
  if (PropertyPage* active = GetActivePage(); active && !active->OnKillActive()) return;
  for (PropertyPage* p : m_pages) {
    if (!p->m_hWnd) continue;
    if (!p->OnApply()) {
      SetActivePage(p);
      return;
    }
  }
  EndDialog(IDOK);
}

void PropertySheet::OnCancelButton() {
  // Only the active page may refuse the cancel, but each page with a window is reset.
  if (PropertyPage* active = GetActivePage(); active && !active->OnQueryCancel()) return;
  for (PropertyPage* p : m_pages) {
    if (p->m_hWnd) p->OnReset();
  }
  EndDialog(IDCANCEL);
}

void PropertySheet::OnApplyButton() {
  if (PropertyPage* active = GetActivePage(); active && !active->OnKillActive()) return;
  for (PropertyPage* p : m_pages) {
    if (p->m_hWnd && !p->OnApply()) {
      SetActivePage(p);
      return;
    }
  }
  // Reached only when all opened pages accepted, so after a refusal the button stays enabled for
  // another try.
  EnableDlgItem(ID_APPLY_NOW, false);
}

BOOL PropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Handlers for the command come first, so one that handles a button's id replaces the sheet's
  // own action.
  if (Window::OnCommand(wParam, lParam)) return TRUE;
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (code != BN_CLICKED) return FALSE;
  PropertyPage* active = GetActivePage();
  switch (id) {
    case IDOK:
      OnOKButton();
      return TRUE;
    case IDCANCEL:
      OnCancelButton();
      return TRUE;
    case ID_APPLY_NOW:
      OnApplyButton();
      return TRUE;
    case IDHELP:
      if (active) active->SendMessage(WM_HELP);
      return TRUE;
    case ID_WIZBACK:
    case ID_WIZNEXT: {
      if (!active) return TRUE;
      const bool next = id == ID_WIZNEXT;
      const LRESULT r = next ? active->OnWizardNext() : active->OnWizardBack();
      if (r == -1) return TRUE;
      int target = m_active + (next ? 1 : -1);
      if (r != 0) {
        // The platform names the target page by its template id.
        for (int i = 0; i < GetPageCount(); ++i) {
          // An id that matches no page leaves the neighbour as the target. From page 0, an answer
          // equal to page 2's template id jumps to 2. A target past either end is turned down by
          // Activate.
          if (static_cast<LRESULT>(GetPage(i)->m_psp.templateId) == r) target = i;
        }
      }
      Activate(target, next ? 1 : -1, false);
      return TRUE;
    }
    case ID_WIZFINISH:
      // Finish asks only OnWizardFinish; neither OnKillActive nor OnApply runs, so the page must
      // collect its own data there. DoModal then returns ID_WIZFINISH.
      if (active && active->OnWizardFinish()) EndDialog(ID_WIZFINISH);
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL PropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && static_cast<int>(hdr->idFrom) == AFX_IDC_TAB_CONTROL) {
    if (hdr->code == TCN_SELCHANGING) {
      PropertyPage* active = GetActivePage();
      const bool refuse = active && !active->OnKillActive();
      // Remembers that the old page has agreed, for the TCN_SELCHANGE that follows. That branch
      // clears the flag as it reads it, so a selection change without this question asks the page
      // in Activate.
      m_tabKillDone = !refuse;
      if (result) *result = refuse ? TRUE : FALSE;
      return TRUE;
    }
    if (hdr->code == TCN_SELCHANGE) {
      TabCtrl* t = GetTabControl();
      const int index = t ? t->GetCurSel() : -1;
      const bool killDone = m_tabKillDone;
      m_tabKillDone = false;
      Activate(index, index < m_active ? -1 : 1, killDone);
      if (result) *result = 0;
      return TRUE;
    }
  }
  return Window::OnNotify(wParam, lParam, result);
}

LRESULT PropertySheet::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case PSM_PRESSBUTTON: {
      // The button code in wParam is the index into this table, so the order is fixed: entry 5
      // gives IDCANCEL. The command is sent even when the button does not exist, which is how
      // Escape cancels a wizard, and its enabled state is not looked at here.
      static const int kIds[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL, IDHELP};
      if (wParam > 6) return FALSE;
      const int id = kIds[wParam];
      Window* b = GetDlgItem(id);
      SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED),
                  static_cast<LPARAM>(ParamFromHandle(b ? b->m_hWnd : nullptr)));
      return TRUE;
    }
    case PSM_GETTABCONTROL:
      return static_cast<LRESULT>(ParamFromHandle(GetTabControl() ? GetTabControl()->m_hWnd : nullptr));
    case WM_CLOSE:
      // Closing from the caption takes the same path as Cancel, so the active page can refuse and
      // the pages are reset.
      SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      return 0;
    case WM_HELP: {
      // F1 on the sheet's own controls (its tabs, its buttons) asks for what is shown: the active
      // page's help, as the Help button does. A page that leaves it unhandled passes it back up,
      // and then it goes on to the sheet's parent.
      PropertyPage* active = GetActivePage();
      if (active && !m_forwardingHelp) {
        // Marks the message as already passed down; without it, help that the page sends back up
        // would go round between sheet and page without end.
        m_forwardingHelp = true;
        const LRESULT handled = active->SendMessage(WM_HELP, wParam, lParam);
        m_forwardingHelp = false;
        return handled;
      }
      return Window::DefWindowProc(msg, wParam, lParam);
    }
    default:
      return Window::DefWindowProc(msg, wParam, lParam);
  }
}

BOOL PropertySheet::OnMouseWheel(UINT flags, short delta, CPoint pt) {
  PropertyPage* active = GetActivePage();
  if (!active || m_forwardingWheel) return FALSE;
  m_forwardingWheel = true;
  // The cast to WORD keeps the sign bits: a delta of -120 travels as 0xFF88 and reads as -120
  // again when taken as a short. The flag around the call stops a wheel message the page hands
  // back from being sent down again.
  active->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(flags, static_cast<WORD>(delta)), MAKELPARAM(pt.x, pt.y));
  m_forwardingWheel = false;
  return TRUE;
}

BOOL PropertySheet::PreTranslateMessage(MSG* msg) {
  // A sheet placed inside another window leaves its keys to that window; only a top-level sheet
  // translates them.
  if (GetParent() || msg->message != WM_KEYDOWN) return FALSE;
  Window* target = Window::FromHandle(msg->hwnd);
  if (!target || (target != this && !IsChild(target))) return FALSE;
  if (msg->wParam == VK_ESCAPE) {
    PressButton(PSBTN_CANCEL);
    return TRUE;
  }
  if (msg->wParam == VK_RETURN) {
    // A multi-line edit that wants Return gets the key itself, so this test must come before the
    // default button is pressed.
    if (auto* t = qobject_cast<QPlainTextEdit*>(target->GetWidget());
        t && (target->GetStyle() & ES_WANTRETURN)) {
      return FALSE;
    }
    // Return presses the push button that has the focus. Check boxes and radio buttons have higher
    // type values and fall through to the default action.
    if (auto* b = dynamic_cast<Button*>(target); b && (b->GetStyle() & BS_TYPEMASK) <= BS_DEFPUSHBUTTON) {
      b->Click();
      return TRUE;
    }
    if (IsWizard()) {
      Window* finish = GetDlgItem(ID_WIZFINISH);
      const bool useFinish = finish && finish->IsWindowVisible();
      Window* b = useFinish ? finish : GetDlgItem(ID_WIZNEXT);
      // Visibility tells which of the two buttons is in use. If that one is disabled, Return does
      // nothing but is still consumed.
      if (b && b->IsWindowEnabled()) PressButton(useFinish ? PSBTN_FINISH : PSBTN_NEXT);
    } else {
      PressButton(PSBTN_OK);
    }
    return TRUE;
  }
  return FALSE;
}

}  // namespace qwl
