/*
 * Builds a strip of Qt widgets, a title label between tool buttons, and turns a button's click
 * into a WM_COMMAND to the parent window. The message carries the bar's id and the button's
 * number; OnWindowProc recognises it, asks OnBnClicked and, if that declines, sends OK or Cancel
 * on as a second command. Buttons and title are looked up by object name when needed, so the names
 * given in Create must match those used later. Until Create has succeeded, the other methods find
 * no widget and have no effect.
 */
#include "qwl/caption.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include "qwl/draw.h"
#include "qwl/modal.h"
#include "qwl/screen.h"

namespace pellard {

namespace {
// Create names the buttons with these strings and ButtonWidget searches by them, so both must go
// through this function.
const char* ButtonName(qwl::UINT button) {
  switch (button) {
    case CCaptionCtrl::kButtonIcon:
      return "caption_icon";
    case CCaptionCtrl::kButtonOK:
      return "caption_ok";
    case CCaptionCtrl::kButtonCancel:
      return "caption_cancel";
    default:
      return "";
  }
}

// The bar's surface: painted in the highlight colour like a title bar.
class CaptionWidget : public qwl::WindowWidget {
 public:
  using qwl::WindowWidget::WindowWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), qwl::ToQColor(qwl::GetSysColor(qwl::COLOR_HIGHLIGHT)));
  }
};
}  // namespace

qwl::BOOL CCaptionCtrl::Create(qwl::Window* parent, unsigned iconId, qwl::HINSTANCE iconModule,
                               qwl::DWORD style, qwl::DWORD) {
  // A bar that already has a handle is refused, so a second Create fails and leaves the first bar
  // as it is.
  if (m_hWnd || !parent || !parent->GetWidget()) return qwl::FALSE;
  m_captionStyle = style;
  auto* w = new CaptionWidget(parent->GetWidget());
  w->setProperty("qwl_nonclient", true);
  w->setAutoFillBackground(false);
  auto* layout = new QHBoxLayout(w);
  layout->setContentsMargins(2, 0, 2, 0);
  layout->setSpacing(2);
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, qwl::ToQColor(qwl::GetSysColor(qwl::COLOR_HIGHLIGHTTEXT)));
  pal.setColor(QPalette::ButtonText, qwl::ToQColor(qwl::GetSysColor(qwl::COLOR_HIGHLIGHTTEXT)));
  w->setPalette(pal);
  const int h = GetSystemMetrics(qwl::SM_CYCAPTION);
  auto addButton = [&](qwl::UINT button, const QString& text) {
    auto* b = new QToolButton(w);
    b->setObjectName(QString::fromLatin1(ButtonName(button)));
    b->setText(text);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedHeight(h - 2);
    // The handle is kept rather than the parent pointer and is looked up at each click; if it no
    // longer resolves to a window, nothing is sent.
    const qwl::HWND owner = parent->m_hWnd;
    QObject::connect(b, &QToolButton::clicked, w, [owner, button, self = this] {
      qwl::RunGuarded([&] {
        if (qwl::Window* o = qwl::Window::FromHandle(owner)) {
          // The low word is the bar's id and the high word the button, so OK (4) arrives as
          // 0x0004EE01. The bar's handle is read at click time because Create makes the buttons
          // before it calls Attach.
          o->SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(static_cast<unsigned>(kCaptionId), button),
                         static_cast<qwl::LPARAM>(qwl::ParamFromHandle(self->m_hWnd)));
        }
      });
    });
    return b;
  };
  if (iconId != 0) {
    qwl::ResourceModule const* module = iconModule ? iconModule : qwl::AfxGetResourceHandle();
    CIcon icon;
    const int side = GetSystemMetrics(qwl::SM_CXSMICON);
    if (icon.LoadFromResource(module, iconId, side)) {
      QToolButton* b = addButton(kButtonIcon, QString());
      b->setIcon(icon.icon());
      b->setIconSize(QSize(side, side));
      // Without kStyleIconButton the icon is still shown, but as a disabled button that takes no
      // taps.
      b->setEnabled(style & kStyleIconButton);
    }
  }
  auto* title = new QLabel(parent->GetWidget()->windowTitle(), w);
  title->setObjectName(QStringLiteral("caption_title"));
  QFont f = title->font();
  f.setBold(true);
  title->setFont(f);
  layout->addWidget(title, 1);
  // Only the icon button can exist at this point, and it is moved in front of the title. Run after
  // OK and Cancel are added, this loop would pull them to the left as well.
  for (QObject* o : w->children()) {
    if (auto* b = qobject_cast<QToolButton*>(o)) layout->insertWidget(0, b);
  }
  if (style & kStyleOK) layout->addWidget(addButton(kButtonOK, QStringLiteral("OK")));
  if (style & kStyleCancel) layout->addWidget(addButton(kButtonCancel, QStringLiteral("\u00D7")));
  Attach(w, kCaptionId, qwl::WS_CHILD | qwl::WS_VISIBLE);
  w->show();
  Reposition();
  return qwl::TRUE;
}

int CCaptionCtrl::GetHeight() const {
  return m_hWnd ? GetSystemMetrics(qwl::SM_CYCAPTION) : 0;
}

QWidget* CCaptionCtrl::ButtonWidget(qwl::UINT button) const {
  QWidget* w = GetWidget();
  return w ? w->findChild<QToolButton*>(QString::fromLatin1(ButtonName(button))) : nullptr;
}

bool CCaptionCtrl::HasButton(qwl::UINT button) const {
  return ButtonWidget(button) != nullptr;
}

void CCaptionCtrl::EnableButton(qwl::UINT button, qwl::BOOL enable) {
  if (QWidget* b = ButtonWidget(button)) b->setEnabled(enable != qwl::FALSE);
}

qwl::BOOL CCaptionCtrl::IsButtonEnabled(qwl::UINT button) const {
  QWidget* b = ButtonWidget(button);
  return (b && b->isEnabled()) ? qwl::TRUE : qwl::FALSE;
}

bool CCaptionCtrl::Click(qwl::UINT button) {
  auto* b = qobject_cast<QToolButton*>(ButtonWidget(button));
  if (!b || !b->isEnabled()) return false;
  b->click();
  return true;
}

void CCaptionCtrl::SetTitle(std::wstring_view title) {
  if (QWidget* w = GetWidget()) {
    if (auto* l = w->findChild<QLabel*>(QStringLiteral("caption_title"))) l->setText(qwl::ToQ(title));
  }
}

ustring CCaptionCtrl::GetTitle() const {
  if (QWidget* w = GetWidget()) {
    if (auto* l = w->findChild<QLabel*>(QStringLiteral("caption_title"))) return qwl::FromQ(l->text());
  }
  return {};
}

void CCaptionCtrl::Reposition() {
  QWidget* w = GetWidget();
  if (!w || !w->parentWidget()) return;
  w->setGeometry(0, 0, w->parentWidget()->width(), GetSystemMetrics(qwl::SM_CYCAPTION));
  // Siblings created later would otherwise lie above the bar where they overlap it.
  w->raise();
}

bool CCaptionEnabledWindow::OnWindowProc(qwl::UINT msg, qwl::WPARAM wParam, qwl::LPARAM lParam,
                                         qwl::LRESULT& result) {
  if (!m_caption.m_hWnd) return false;
  switch (msg) {
    case qwl::WM_SIZE:
      m_caption.Reposition();
      // Returning false lets the window handle the size change itself as well.
      return false;
    case qwl::WM_SETTEXT:
      m_caption.SetTitle(lParam ? std::wstring_view(reinterpret_cast<const wchar_t*>(lParam))
                                : std::wstring_view());
      return false;
    case qwl::WM_COMMAND: {
      // Id and handle must both match. The IDOK and IDCANCEL commands sent below carry another low
      // word, so they pass through here to the window's own handling instead of looping.
      if (qwl::LOWORD(wParam) != CCaptionCtrl::kCaptionId ||
          qwl::HandleFromParam(static_cast<std::uintptr_t>(lParam)) != m_caption.m_hWnd) {
        return false;
      }
      const qwl::UINT button = qwl::HIWORD(wParam);
      result = 0;
      if (OnBnClicked(button)) return true;
      qwl::Window* owner = m_caption.GetParent();
      if (!owner) return true;
      if (button == CCaptionCtrl::kButtonOK)
        owner->SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(qwl::IDOK, 0), 0);
      if (button == CCaptionCtrl::kButtonCancel) {
        owner->SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(qwl::IDCANCEL, 0), 0);
      }
      // A declined icon tap ends here too: it counts as taken, with no further command sent.
      return true;
    }
    default:
      return false;
  }
}

}  // namespace pellard
