/*
 * Shows static texts, icons and etched lines in a QLabel and leaves owner-drawn ones to
 * PaintOwnerDrawn. The label displays the text without its mnemonic marks, while the property
 * qwl_text keeps the text as given. MakeStatic and SetTextInternal must therefore update both, and
 * GetTextInternal reads only the property.
 */
#include "qwl/static.h"

#include <QLabel>
#include <QMouseEvent>

#include "qwl/controlkit.h"
#include "qwl/windowclass.h"

namespace qwl {

namespace {

class StaticWidget : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* e) override {
    if ((StyleOf(this) & SS_TYPEMASK) != SS_OWNERDRAW) {
      QLabel::paintEvent(e);
      return;
    }
    PaintOwnerDrawn(this, ODT_STATIC, 0);
  }
  // A click counts only if the release lands inside the control. In Qt's event order a double
  // click reports STN_CLICKED, STN_DBLCLK and STN_CLICKED again.
  void mouseReleaseEvent(QMouseEvent* e) override {
    QLabel::mouseReleaseEvent(e);
    if ((StyleOf(this) & SS_NOTIFY) && rect().contains(e->position().toPoint()))
      NotifyFrom(this, STN_CLICKED);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    QLabel::mouseDoubleClickEvent(e);
    if (StyleOf(this) & SS_NOTIFY) NotifyFrom(this, STN_DBLCLK);
  }
};

QWidget* MakeStatic(const ControlTemplate& t, QWidget* parent) {
  auto* l = new StaticWidget(parent);
  const DWORD type = t.style & SS_TYPEMASK;
  // An etched line returns before any text is set, so its caption is neither shown nor stored.
  if (type == SS_ETCHEDHORZ) {
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    return l;
  }
  l->setText((t.style & SS_NOPREFIX) ? ToQ(t.text) : StripMnemonic(ToQ(t.text)));
  l->setProperty("qwl_text", ToQ(t.text));
  // Without this, QLabel would guess the format and could render a text such as <b>x</b> as
  // markup.
  l->setTextFormat(Qt::PlainText);
  Qt::Alignment align = Qt::AlignLeft;
  if (type == SS_CENTER) align = Qt::AlignHCenter;
  if (type == SS_RIGHT) align = Qt::AlignRight;
  align |= (t.style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop;
  l->setAlignment(align);
  // The other types, among them SS_LEFTNOWORDWRAP, stay on one line.
  l->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
  if (type == SS_ICON) l->setAlignment(Qt::AlignCenter);
  return l;
}

const WindowClassRow kStaticClasses[] = {
    {L"STATIC", &MakeStatic, &MakeControlObject<Static>},
};
const WindowClassRegistrar kStaticRegistrar(kStaticClasses);

}  // namespace

HICON Static::SetIcon(HICON icon) {
  m_icon = icon ? *icon : QIcon();
  if (auto* l = qobject_cast<QLabel*>(GetWidget())) {
    // The icon is drawn at the label's shorter side, so 32 by 20 gives 20; a label without a size
    // yet uses 16. QLabel drops its text when a pixmap is set, but qwl_text stays.
    const int side = std::min(l->width(), l->height());
    l->setPixmap(icon ? m_icon.pixmap(side > 0 ? side : 16) : QPixmap());
  }
  return icon;
}

// The handle points at this object's own m_icon: it lives as long as the control, and the next
// SetIcon changes what it refers to.
HICON Static::GetIcon() const {
  return m_icon.isNull() ? nullptr : &m_icon;
}

pellard::ustring Static::GetTextInternal() const {
  auto* l = qobject_cast<QLabel*>(GetWidget());
  return l ? FromQ(l->property("qwl_text").toString()) : pellard::ustring();
}

void Static::SetTextInternal(std::wstring_view text) {
  auto* l = qobject_cast<QLabel*>(GetWidget());
  if (!l) return;
  l->setProperty("qwl_text", ToQ(text));
  l->setText((GetStyle() & SS_NOPREFIX) ? ToQ(text) : StripMnemonic(ToQ(text)));
}

}  // namespace qwl
