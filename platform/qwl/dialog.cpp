/*
 * Builds dialog windows from templates and runs them modally or modeless. DoModal and
 * CreateIndirect both go through CreateDialogWindow, then set the owner of a top-level window,
 * send WM_INITDIALOG and only then show it, so controls are filled before they appear. Enter,
 * Escape and closing are turned into WM_COMMAND messages, which reach the virtual OnOK and
 * OnCancel through the message map. These lead to EndDialog, which stores the result and ends the
 * modal loop or hides a modeless window.
 */
#include "qwl/dialog.h"

#include <pellard/opening.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <QGuiApplication>
#include "qwl/controls.h"
#include "qwl/ddx.h"

#include "qwl/modal.h"
#include "qwl/resources.h"
#include "qwl/screen.h"

namespace qwl {

namespace {
// Not owned. DefaultOwnerWindow calls through it, so the object must outlive its use here or be
// cleared with SetMainWindow(nullptr).
Window* g_main = nullptr;
}

// Looks at the innermost modal loop only; if that has no live window, the main window is next, and
// the result may be null.
Window* DefaultOwnerWindow() {
  for (ModalLoop* l = ModalLoop::Innermost(); l;) {
    if (l->Owner() && l->Owner()->IsWindow()) return l->Owner();
    break;
  }
  return (g_main && g_main->IsWindow()) ? g_main : nullptr;
}
void SetMainWindow(Window* window) {
  g_main = window;
}
Window* GetMainWindow() {
  return g_main;
}

Dialog::Dialog() = default;
Dialog::Dialog(UINT nIDTemplate, Window* parent) : m_nIDTemplate(nIDTemplate), m_pParentWnd(parent) {}
Dialog::~Dialog() = default;

QWL_BEGIN_MESSAGE_MAP(Dialog, Window)
m.Message(WM_INITDIALOG, &Dialog::OnInitDialogMsg);
m.Command(IDOK, &Dialog::OnOKCommand);
m.Command(IDCANCEL, &Dialog::OnCancelCommand);
QWL_END_MESSAGE_MAP()

LRESULT Dialog::OnInitDialogMsg(WPARAM, LPARAM) {
  return OnInitDialog();
}

// A template set with InitModalIndirect wins over the id, for Create as well as DoModal.
const DialogTemplate* Dialog::ResolveTemplate() const {
  if (m_lpDialogTemplate) return m_lpDialogTemplate;
  if (m_nIDTemplate == 0) return nullptr;
  return FindDialogTemplate(m_nIDTemplate);
}

// Prefers the template the window was really built from, since CreateIndirect does not update
// m_nIDTemplate.
UINT Dialog::GetTemplateId() const {
  if (m_created && m_createdFrom.id) return m_createdFrom.id;
  if (m_lpDialogTemplate) return m_lpDialogTemplate->id;
  return m_nIDTemplate;
}

// Keeps only the pointer, so the template must stay valid until DoModal has used it. A null parent
// leaves the one already set.
void Dialog::InitModalIndirect(const DialogTemplate* tmpl, Window* parent) {
  m_lpDialogTemplate = tmpl;
  if (parent) m_pParentWnd = parent;
}

// Stores a pointer, so ctrl must outlive the dialog's use of it. It takes effect only when called
// before the window is built; binding an id again replaces the earlier control.
void Dialog::BindControl(int id, Window& ctrl) {
  m_bound[id] = &ctrl;
}

void Dialog::MapDialogRect(RECT* r) const {
  const CRect px = qwl::MapDialogRect(r->left, r->top, r->right - r->left, r->bottom - r->top, m_units);
  *r = px;
}

// The font has to be settled first, because the base units taken from it scale the dialog and
// every control. Controls are made in template order, which both the group numbers and the
// automatic spin buddy depend on.
BOOL Dialog::CreateDialogWindow(const DialogTemplate& t, QWidget* parentWidget, bool child) {
  m_createdFrom = t;
  m_created = true;
  const QFont font = TemplateFont(t);
  m_units = BaseUnitsOf(font);
  WindowWidget* w = child ? new WindowWidget(parentWidget) : new WindowWidget(parentWidget, Qt::Dialog);
  w->setFont(font);
  const SIZE size = MapDialogSize(t.cx, t.cy, m_units);
  w->resize(size.cx, size.cy);
  w->setWindowTitle(ToQ(t.caption));
  if (child) w->setAutoFillBackground(true);
  AttachWidgetInternal(w, child ? 0 : 0, t.style, t.exStyle);
  int group = 0;
  Window* previous = nullptr;
  for (const ControlTemplate& ct : t.controls) {
    // Numbers the groups for the qwl_group property: if only the first and third of three controls
    // have WS_GROUP, they get 1, 1 and 2. Controls before any WS_GROUP get 0.
    if (ct.style & WS_GROUP) ++group;
    auto bound = m_bound.find(ct.id);
    // A bound object that already has a window is not used again; a standard control is made for
    // the id instead.
    Window* obj = bound != m_bound.end() && !bound->second->m_hWnd ? bound->second : nullptr;
    QWidget* cw = obj ? obj->CreateControlWidget(ct, w) : CreateStandardControlWidget(ct, w);
    CRect r = qwl::MapDialogRect(ct.x, ct.y, ct.cx, ct.cy, m_units);
    if (auto* combo = qobject_cast<QComboBox*>(cw)) {
      // The template height of a combo box is the height of its open list.
      const int closed = combo->sizeHint().height();
      const int item = std::max(1, combo->fontMetrics().height() + 2);
      // Turns the list height into a row count. With a template height of 100 pixels, a closed
      // height of 24 and items of 18, (100 - 24) / 18 gives 4 rows; at least one is kept.
      combo->setMaxVisibleItems(std::max(1, (r.Height() - closed) / item));
      r.bottom = r.top + closed;
    }
    cw->setGeometry(r.toQRect());
    cw->setProperty("qwl_group", group);
    if (!obj) obj = AdoptChild(CreateStandardControlObject(ct));
    obj->Attach(cw, ct.id, ct.style, ct.exStyle);
    if (!(ct.style & WS_VISIBLE)) cw->hide();
    // The buddy is the control just before the spin button in the template, which is why previous
    // is updated at the end of each pass.
    if (auto* spin = dynamic_cast<SpinButtonCtrl*>(obj); spin && (ct.style & UDS_AUTOBUDDY) && previous) {
      spin->SetBuddy(previous);
      if ((ct.style & UDS_ALIGNRIGHT) && previous->GetWidget()) {
        QWidget* b = previous->GetWidget();
        // The spin button takes its width out of the buddy's right end. A buddy at x 10 and 100
        // wide with a 16-pixel spin button shrinks to 84, and the spin button goes to x 94.
        const int sw = std::max(12, r.Width());
        b->setGeometry(b->x(), b->y(), std::max(0, b->width() - sw), b->height());
        cw->setGeometry(b->x() + b->width(), b->y(), sw, b->height());
      }
    }
    previous = obj;
  }
  return TRUE;
}

// Does nothing for child dialogs, whose place is up to their parent. Centring uses the owner, so
// SetOwner must have run before.
void Dialog::PlaceWindow() {
  QWidget* w = GetWidget();
  if (!w || !w->isWindow()) return;
  if (m_bFullScreen) {
    const SIZE s = ScreenService::Get()->ScreenSize();
    w->setWindowFlag(Qt::FramelessWindowHint, true);
    w->setGeometry(0, 0, s.cx, s.cy);
  } else {
    CenterWindow(GetOwner());
  }
}

// Exceptions from creation, initialisation or the loop are stored, so that the window is destroyed
// before they are rethrown to the caller.
INT_PTR Dialog::DoModal() {
  const DialogTemplate* t = ResolveTemplate();
  if (!t) return -1;
  // The opening and the closing; the modal loop between them is the person's.
  const pellard::COpening opening;
  Window* owner = m_pParentWnd && m_pParentWnd->IsWindow() ? m_pParentWnd : DefaultOwnerWindow();
  QWidget* ownerWidget = owner && owner->GetWidget() ? owner->GetWidget()->window() : nullptr;
  ModalLoop loop(this, [this] { return DiagnosticName(); });
  // Set before the window is created so that EndDialog already works inside OnInitDialog; the
  // dialog is then never shown.
  m_loop = &loop;
  // Clears the result of an earlier run; without an EndDialog call the return value is -1.
  m_nModalResult = -1;
  try {
    CreateDialogWindow(*t, ownerWidget, false);
    SetOwner(owner);
    SendMessage(WM_INITDIALOG);
    if (!loop.Ended() && GetWidget()) {
      PlaceWindow();
      GetWidget()->setWindowModality(Qt::ApplicationModal);
      GetWidget()->show();
      if (QGuiApplication::platformName() != QLatin1String("offscreen")) GetWidget()->activateWindow();
      RunModalHook(*this);
      loop.Run();
    }
  } catch (...) {
    loop.StoreException(std::current_exception());
  }
  try {
    DestroyWindow();
  } catch (...) {
    loop.StoreException(std::current_exception());
  }
  // The loop is a local object, so the pointer must be cleared before this function returns or
  // throws.
  m_loop = nullptr;
  loop.RethrowIfAny();
  return m_nModalResult;
}

BOOL Dialog::Create(UINT nIDTemplate, Window* parent) {
  m_nIDTemplate = nIDTemplate;
  m_pParentWnd = parent;
  const DialogTemplate* t = ResolveTemplate();
  return t ? CreateIndirect(*t, parent) : FALSE;
}

// Refuses while a window exists. WS_CHILD counts only with a parent that has a widget; otherwise
// the dialog becomes a top-level window.
BOOL Dialog::CreateIndirect(const DialogTemplate& tmpl, Window* parent) {
  if (m_hWnd) return FALSE;
  m_pParentWnd = parent;
  Window* owner = parent ? parent : DefaultOwnerWindow();
  QWidget* ownerWidget = owner && owner->GetWidget() ? owner->GetWidget()->window() : nullptr;
  const bool child = (tmpl.style & WS_CHILD) && parent && parent->GetWidget();
  CreateDialogWindow(tmpl, child ? parent->GetWidget() : ownerWidget, child);
  if (!child) SetOwner(owner);
  SendMessage(WM_INITDIALOG);
  if (GetWidget() && (tmpl.style & WS_VISIBLE)) {
    if (!child) PlaceWindow();
    GetWidget()->show();
  }
  // Reads the handle again because handlers run by WM_INITDIALOG may have destroyed the window.
  return m_hWnd ? TRUE : FALSE;
}

bool Dialog::IsEnding() const {
  return m_loop && m_loop->Ended();
}

// A modeless window is only hidden, so whoever created it still has to destroy it.
void Dialog::EndDialog(int result) {
  m_nModalResult = result;
  if (m_loop) {
    m_loop->End(result);
  } else if (QWidget* w = GetWidget()) {
    w->hide();
  }
}

// The template's rows go first so that list items exist before UpdateData selects among them.
BOOL Dialog::OnInitDialog() {
  if (m_created) ExecuteDlgInit(m_createdFrom.dlgInit);
  UpdateData(FALSE);
  return TRUE;
}

// A failed validation keeps the dialog open with the focus on the rejected control.
void Dialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void Dialog::OnCancel() {
  EndDialog(IDCANCEL);
}

void Dialog::DoDataExchange(DataExchange*) {}

// Only UserException becomes FALSE; other exceptions pass through. Variables saved before the
// failing call keep their new values.
BOOL Dialog::UpdateData(BOOL saveAndValidate) {
  DataExchange dx(this, saveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (const UserException&) {
    return FALSE;
  }
  return TRUE;
}

// The text pointer is valid only during the send, so a receiver that needs the text later must
// copy it.
BOOL Dialog::ExecuteDlgInit(const std::vector<DlgInitRow>& rows) {
  for (const DlgInitRow& r : rows) {
    SendDlgItemMessage(r.ctrlId, r.message, 0, reinterpret_cast<LPARAM>(r.text.c_str()));
  }
  return TRUE;
}

// Starts from the application's focus widget and does nothing when there is none.
void Dialog::NextDlgCtrl() const {
  if (QWidget* f = QApplication::focusWidget()) f->nextInFocusChain()->setFocus(Qt::TabFocusReason);
}

void Dialog::PrevDlgCtrl() const {
  if (QWidget* f = QApplication::focusWidget()) f->previousInFocusChain()->setFocus(Qt::BacktabFocusReason);
}

void Dialog::GotoDlgCtrl(Window* ctrl) {
  if (ctrl) ctrl->SetFocus();
}

LRESULT Dialog::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CLOSE) {
    // The platform's dialogs treat closing as Cancel.
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    // The base handler is not called, so an OnCancel override can keep the dialog open.
    return 0;
  }
  return Window::DefWindowProc(msg, wParam, lParam);
}

BOOL Dialog::PreTranslateMessage(MSG* msg) {
  // Only the top-level dialog handles Enter and Escape; pages and embedded dialogs leave them to it.
  if (GetParent() || msg->message != WM_KEYDOWN) return Window::PreTranslateMessage(msg);
  Window* target = Window::FromHandle(msg->hwnd);
  // Keys for windows outside this dialog are left to others.
  if (!target || (target != this && !IsChild(target))) return FALSE;
  if (msg->wParam == VK_ESCAPE) {
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return TRUE;
  }
  if (msg->wParam == VK_RETURN) {
    QWidget* focus = target->GetWidget();
    // Returning FALSE lets the key reach the control: a new line in a multi-line edit, or a choice
    // in an open combo list below.
    if (auto* t = qobject_cast<QPlainTextEdit*>(focus); t && (target->GetStyle() & ES_WANTRETURN))
      return FALSE;
    if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->view()->isVisible()) return FALSE;
    if (auto* b = dynamic_cast<Button*>(target)) {
      const DWORD type = b->GetStyle() & BS_TYPEMASK;
      // A focused push button is pressed itself; check boxes and radio buttons fall through to the
      // default button.
      if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW) {
        b->Click();
        return TRUE;
      }
    }
    // The default button: the one set with SetDefID, a BS_DEFPUSHBUTTON, else IDOK.
    Window* def = m_defId ? GetDlgItem(static_cast<int>(m_defId)) : nullptr;
    // Also reached when the id from SetDefID matches no control.
    if (!def) {
      for (Window* c : GetChildren()) {
        if (dynamic_cast<Button*>(c) && (c->GetStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
          def = c;
          break;
        }
      }
    }
    if (def) {
      // A disabled or hidden default button swallows Enter; IDOK is sent only when no default
      // button was found.
      if (def->IsWindowEnabled() && def->IsWindowVisible()) {
        SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(def->GetDlgCtrlID()), BN_CLICKED),
                    static_cast<LPARAM>(ParamFromHandle(def->m_hWnd)));
      }
    } else {
      SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    return TRUE;
  }
  return FALSE;
}

}  // namespace qwl
