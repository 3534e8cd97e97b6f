/*
 * Builds the Qt widgets behind the platform's standard window classes and implements the control
 * objects that drive them. CreateStandardControlWidget picks a widget by class name and connects
 * its signals; CreateStandardControlObject picks the matching object, which finds its widget again
 * through GetWidget and a qobject_cast. User actions travel from a Qt signal to the control's
 * parent as WM_COMMAND, WM_NOTIFY or scroll messages, while requests arrive as method calls or as
 * messages that a DefWindowProc turns into those calls. The two sides share dynamic properties on
 * the widget, such as the style word, a text limit or a spin position. A guard property marks
 * changes made by the program, and the notification helpers stay silent while it is set.
 */
#include "qwl/controls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTextBlock>
#include <QToolButton>
#include <map>
#include <mutex>

#include "qwl/listctrl.h"
#include "qwl/modal.h"

namespace qwl {

namespace {

// A dynamic property on the widget, so the signal handlers can see the mark without access to the
// control object. controlkit.cpp uses the same property name, so a mark set through either set of
// helpers is seen by both.
const char* const kGuard = "qwl_programmatic";  // set while the program changes a control

// Runs f with the widget marked as changed by the program (no user notification).
template <class F>
void Programmatic(QObject* o, F&& f) {
  // The previous value is put back afterwards instead of a plain false, so a nested call does not
  // lift the mark while the outer change is still running.
  const bool old = o->property(kGuard).toBool();
  o->setProperty(kGuard, true);
  f();
  o->setProperty(kGuard, old);
}
bool IsProgrammatic(const QObject* o) {
  return o->property(kGuard).toBool();
}

DWORD StyleOf(const QWidget* w) {
  // The live object's style wins. The qwl_style property, stored when the widget is created,
  // answers only while no object is attached to the widget.
  Window* wnd = Window::FromWidgetExact(w);
  return wnd ? wnd->GetStyle() : w->property("qwl_style").toUInt();
}

void NotifyFrom(QWidget* w, UINT code) {
  // The mark is tested when the signal arrives, which works because these signals are delivered
  // synchronously, inside the f() that Programmatic runs.
  if (IsProgrammatic(w)) return;
  if (Window* wnd = Window::FromWidgetExact(w)) RunGuarded([&] { Control::Notify(wnd, code); });
}

// The text of a static without its mnemonic marks ("&&" stays one "&").
QString StripMnemonic(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == QLatin1Char('&')) {
      // A doubled mark yields one "&" and skips both characters; a single mark is dropped, also at
      // the end of the text. "&Save && E&xit" becomes "Save & Exit".
      if (i + 1 < s.size() && s[i + 1] == QLatin1Char('&')) {
        out += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    out += s[i];
  }
  return out;
}

// Sorted position of text among the items (letter case ignored, then code point; after equals).
template <class GetText>
int SortedIndex(int count, std::wstring_view text, GetText get) {
  // A linear scan that stops at the first item ordered after text, so it relies on the items being
  // sorted already. With "apple" and "Banana" present, "banana" gets 2: the second item is equal
  // when case is ignored, and 'B' comes before 'b' by code. Adding "Banana" to a list holding
  // "banana" gets 0 for the same reason.
  int i = 0;
  while (i < count) {
    const pellard::ustring t = get(i);
    const int c = pellard::CompareNoCase(t, text);
    if (c > 0 || (c == 0 && t.compare(text) > 0)) break;
    ++i;
  }
  return i;
}

// --- widgets -----------------------------------------------------------------------------------------
class StaticWidget : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // The style is read on each paint, so a switch to or from SS_OWNERDRAW takes effect at the next
  // repaint. The type is a number inside the mask and not a flag, hence the comparison of the
  // whole masked value.
  void paintEvent(QPaintEvent* e) override {
    if ((StyleOf(this) & SS_TYPEMASK) != SS_OWNERDRAW) {
      QLabel::paintEvent(e);
      return;
    }
    auto* ctl = dynamic_cast<Control*>(Window::FromWidgetExact(this));
    if (!ctl) return;
    QPainter p(this);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_STATIC;
    dis.CtlID = static_cast<UINT>(ctl->GetDlgCtrlID());
    dis.hwndItem = ctl->m_hWnd;
    // The item struct and the painter it points to live on this stack frame, so whoever draws may
    // use them only until DrawItem returns.
    dis.hDC = &p;
    dis.rcItem = RECT{0, 0, width(), height()};
    if (!isEnabled()) dis.itemState |= ODS_DISABLED;
    RunGuarded([&] { ctl->DrawItem(&dis); });
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    QLabel::mouseReleaseEvent(e);
    // A release counts as a click only when it happens inside the label; a press that is dragged
    // out and released elsewhere sends nothing.
    if ((StyleOf(this) & SS_NOTIFY) && rect().contains(e->position().toPoint()))
      NotifyFrom(this, STN_CLICKED);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    QLabel::mouseDoubleClickEvent(e);
    if (StyleOf(this) & SS_NOTIFY) NotifyFrom(this, STN_DBLCLK);
  }
};

// A push button that can hand its painting to the control object. It differs from the static's
// version in the states it reports: pressed becomes ODS_SELECTED, and keyboard focus becomes
// ODS_FOCUS. Without BS_OWNERDRAW the normal Qt painting runs.
class PushButtonWidget : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* e) override {
    if ((StyleOf(this) & BS_TYPEMASK) != BS_OWNERDRAW) {
      QPushButton::paintEvent(e);
      return;
    }
    auto* ctl = dynamic_cast<Control*>(Window::FromWidgetExact(this));
    if (!ctl) return;
    QPainter p(this);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(ctl->GetDlgCtrlID());
    dis.hwndItem = ctl->m_hWnd;
    dis.hDC = &p;
    dis.rcItem = RECT{0, 0, width(), height()};
    if (isDown()) dis.itemState |= ODS_SELECTED;
    if (!isEnabled()) dis.itemState |= ODS_DISABLED;
    if (hasFocus()) dis.itemState |= ODS_FOCUS;
    RunGuarded([&] { ctl->DrawItem(&dis); });
  }
};

// Check boxes follow the platform's cycle: unchecked, checked, indeterminate; non-automatic ones
// never change on a tap (their owner decides).
class CheckBoxWidget : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  // Qt calls this on a click before it emits clicked, so the BN_CLICKED handler already reads the
  // new state. For the types not handled here the state stays put, yet clicked still fires and the
  // owner can call SetCheck itself.
  void nextCheckState() override {
    const DWORD type = StyleOf(this) & BS_TYPEMASK;
    if (type == BS_AUTOCHECKBOX) {
      // Two-state toggle: an indeterminate box, which SetCheck can produce, also goes to unchecked
      // on the next click.
      setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
    } else if (type == BS_AUTO3STATE) {
      setTristate(true);
      const Qt::CheckState s = checkState();
      setCheckState(s == Qt::Unchecked ? Qt::Checked
                    : s == Qt::Checked ? Qt::PartiallyChecked
                                       : Qt::Unchecked);
    }
  }
};

// A radio button that does its own grouping. Qt's automatic exclusivity covers all siblings of one
// parent, while here several groups can share a parent and are told apart by the qwl_group
// property.
class RadioWidget : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  void nextCheckState() override {
    // A BS_RADIOBUTTON leaves its state alone on a click; its owner gets BN_CLICKED and decides.
    if ((StyleOf(this) & BS_TYPEMASK) != BS_AUTORADIOBUTTON) return;
    setChecked(true);
    // Uncheck the other radio buttons of the group (the run of controls started by WS_GROUP).
    const QVariant group = property("qwl_group");
    if (!parentWidget()) return;
    for (QObject* o : parentWidget()->children()) {
      auto* r = qobject_cast<QRadioButton*>(o);
      // Siblings with an equal qwl_group value are cleared, and two buttons that both lack the
      // property compare equal too. Clearing works because MakeButton turned autoExclusive off; Qt
      // refuses to uncheck the checked button of an exclusive set.
      if (r && r != this && r->property("qwl_group") == group) r->setChecked(false);
    }
  }
};

// Adds the drop-down notifications. CBN_DROPDOWN goes out before the popup opens, so an owner can
// still fill or change the list in its handler; CBN_CLOSEUP follows once the popup is hidden.
class ComboWidget : public QComboBox {
 public:
  using QComboBox::QComboBox;
  void showPopup() override {
    NotifyFrom(this, CBN_DROPDOWN);
    QComboBox::showPopup();
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    NotifyFrom(this, CBN_CLOSEUP);
  }
};

// The up-down control: two arrow buttons that step a position and may write it into a buddy.
class UpDownWidget : public QWidget {
 public:
  // Range, position and buddy are kept as properties on this widget, and SpinButtonCtrl reads and
  // writes them there, so they outlast a change of the control object. The button for "up" sits on
  // the right in a horizontal control and on top in a vertical one.
  explicit UpDownWidget(QWidget* parent, bool horizontal) : QWidget(parent) {
    auto* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                              : static_cast<QBoxLayout*>(new QVBoxLayout(this));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up = new QToolButton(this);
    down = new QToolButton(this);
    up->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
    down->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
    // With auto-repeat a held arrow emits clicked again and again, and each one runs a full Step
    // with its own notifications.
    up->setAutoRepeat(true);
    down->setAutoRepeat(true);
    up->setObjectName(QStringLiteral("up"));
    down->setObjectName(QStringLiteral("down"));
    if (horizontal) {
      layout->addWidget(down);
      layout->addWidget(up);
    } else {
      layout->addWidget(up);
      layout->addWidget(down);
    }
    setProperty("lower", 100);  // the platform's default range runs backwards
    setProperty("upper", 0);
    setProperty("pos", 0);
    auto step = [this](int d) {
      // The object is looked up on each click and not captured, because it may be attached later
      // or replaced. With no SpinButtonCtrl behind the widget the click does nothing.
      if (auto* s = dynamic_cast<SpinButtonCtrl*>(Window::FromWidgetExact(this)))
        RunGuarded([&] { s->Step(d); });
    };
    QObject::connect(up, &QToolButton::clicked, this, [step] { step(+1); });
    QObject::connect(down, &QToolButton::clicked, this, [step] { step(-1); });
  }
  QToolButton* up;
  QToolButton* down;
};

// Recreates the two-stage tab change on top of QTabBar, which cannot refuse a click by itself. The
// click signal comes first and asks the parent with TCN_SELCHANGING; the answer is kept in m_veto
// until currentChanged arrives, which then either goes back to m_last or sends TCN_SELCHANGE.
class TabBarWidget : public QTabBar {
 public:
  explicit TabBarWidget(QWidget* parent) : QTabBar(parent) {
    setDrawBase(true);
    setExpanding(false);
    QObject::connect(this, &QTabBar::tabBarClicked, this, [this](int index) {
      // A click beside the tabs gives -1, and a click on the current tab changes nothing; neither
      // asks the parent.
      if (index < 0 || index == currentIndex()) return;
      Window* w = Window::FromWidgetExact(this);
      if (!w) return;
      NMHDR hdr;
      LRESULT refuse = 0;
      RunGuarded([&] { refuse = Control::NotifyHdr(w, hdr, TCN_SELCHANGING); });
      m_veto = refuse != 0;
    });
    QObject::connect(this, &QTabBar::currentChanged, this, [this](int index) {
      if (IsProgrammatic(this)) {
        // A change by the program sends nothing but must still be recorded, or a later veto would
        // return to an outdated tab.
        m_last = index;
        return;
      }
      if (m_veto) {
        // The veto is cleared first, so it serves for one change only. The step back runs as
        // programmatic: the nested currentChanged then takes the branch above and sends nothing.
        // With tab 0 current and a refused click on tab 2, the bar goes 0, 2, 0 and no
        // TCN_SELCHANGE is sent.
        m_veto = false;
        Programmatic(this, [&] { setCurrentIndex(m_last); });
        return;
      }
      m_last = index;
      if (Window* w = Window::FromWidgetExact(this)) {
        NMHDR hdr;
        RunGuarded([&] { Control::NotifyHdr(w, hdr, TCN_SELCHANGE); });
      }
    });
  }

 private:
  // The parent's refusal, carried from the click handler to the currentChanged handler.
  bool m_veto = false;
  // The index last accepted by the currentChanged handler, the place a veto returns to; -1 until
  // the first change.
  int m_last = -1;
};

// --- the class registry ---------------------------------------------------------------------------
struct ClassRegistry {
  // Guards factories; both the registration and the lookup take it.
  std::mutex mutex;
  std::map<pellard::ustring, WidgetFactory> factories;  // folded names
  static ClassRegistry& get() {
    // Built on first use, so a class may be registered from a static initializer in another source
    // file, whatever order those run in.
    static ClassRegistry r;
    return r;
  }
};

// Upper-cases a class name into a map key. Registration and lookup must both go through it, or
// names that differ only in letter case would miss each other.
pellard::ustring Fold(std::wstring_view s) {
  pellard::ustring f(s);
  f.strupr();
  return f;
}

bool Is(const pellard::ustring& cls, std::wstring_view name) {
  return pellard::CompareNoCase(cls, name) == 0;
}

QWidget* MakeButton(const ControlTemplate& t, QWidget* parent) {
  // The type is matched as a whole value, not bit by bit. Types without a case of their own,
  // owner-drawn ones among them, end up as push buttons.
  const DWORD type = t.style & BS_TYPEMASK;
  const QString text = ToQ(t.text);
  switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: {
      auto* c = new CheckBoxWidget(text, parent);
      c->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
      if (t.style & BS_LEFTTEXT) c->setLayoutDirection(Qt::RightToLeft);
      // clicked, unlike toggled, is not emitted by setCheckState or setChecked, so only a real
      // click or Click() leads to BN_CLICKED.
      QObject::connect(c, &QCheckBox::clicked, c, [c] { NotifyFrom(c, BN_CLICKED); });
      return c;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
      auto* r = new RadioWidget(text, parent);
      // Needed by RadioWidget, which unchecks the rest of its group by hand.
      r->setAutoExclusive(false);
      QObject::connect(r, &QRadioButton::clicked, r, [r] { NotifyFrom(r, BN_CLICKED); });
      return r;
    }
    case BS_GROUPBOX: {
      auto* g = new QGroupBox(StripMnemonic(text), parent);
      g->setFocusPolicy(Qt::NoFocus);
      // Mouse events pass through the frame to what lies beneath it; otherwise a box stacked above
      // the controls it surrounds would swallow their clicks.
      g->setAttribute(Qt::WA_TransparentForMouseEvents);
      return g;
    }
    default: {
      auto* b = new PushButtonWidget(text, parent);
      // In a QDialog an auto-default button becomes the default one when it gets focus; switching
      // this off leaves the choice to BS_DEFPUSHBUTTON alone.
      b->setAutoDefault(false);
      b->setDefault(type == BS_DEFPUSHBUTTON);
      QObject::connect(b, &QPushButton::clicked, b, [b] { NotifyFrom(b, BN_CLICKED); });
      return b;
    }
  }
}

QWidget* MakeEdit(const ControlTemplate& t, QWidget* parent) {
  if (t.style & ES_MULTILINE) {
    // The template's text goes in through the constructor, before the signal is connected, so
    // creating the control sends no EN_CHANGE.
    auto* e = new QPlainTextEdit(ToQ(t.text), parent);
    e->setReadOnly(t.style & ES_READONLY);
    e->setLineWrapMode((t.style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    e->setTabChangesFocus(!(t.style & ES_WANTRETURN));
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [e] {
      const int limit = e->property("qwl_limit").toInt();
      // QPlainTextEdit has no maximum length of its own, so the limit is applied after the fact; 0
      // or an unset property means no limit. With a limit of 5, a paste that makes 8 characters is
      // cut to the first 5. The cut fires textChanged again, but as a programmatic change, so the
      // owner hears of the whole edit just once.
      if (limit > 0 && e->toPlainText().size() > limit) {
        Programmatic(e, [&] { e->setPlainText(e->toPlainText().left(limit)); });
      }
      NotifyFrom(e, EN_UPDATE);
      NotifyFrom(e, EN_CHANGE);
    });
    return e;
  }
  auto* e = new QLineEdit(ToQ(t.text), parent);
  e->setReadOnly(t.style & ES_READONLY);
  if (t.style & ES_PASSWORD) e->setEchoMode(QLineEdit::Password);
  if (t.style & ES_NUMBER) {
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
  }
  if (t.style & ES_CENTER) e->setAlignment(Qt::AlignCenter);
  if (t.style & ES_RIGHT) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Either a plain border or the sunken client edge turns on Qt's single kind of frame.
  e->setFrame((t.style & WS_BORDER) || (t.exStyle & WS_EX_CLIENTEDGE));
  QObject::connect(e, &QLineEdit::textChanged, e, [e] {
    NotifyFrom(e, EN_UPDATE);
    NotifyFrom(e, EN_CHANGE);
  });
  return e;
}

QWidget* MakeCombo(const ControlTemplate& t, QWidget* parent) {
  auto* c = new ComboWidget(parent);
  const DWORD type = t.style & 0x3;
  // CBS_SIMPLE is also built as a drop-down box with an edit field.
  c->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
  c->setInsertPolicy(QComboBox::NoInsert);
  if (c->isEditable()) {
    // textEdited reports typing only, not text set by code, and the line edit exists only when the
    // box is editable.
    QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [c] {
      NotifyFrom(c, CBN_EDITUPDATE);
      NotifyFrom(c, CBN_EDITCHANGE);
    });
  }
  // activated fires when the user picks an entry, even the one already selected, and not when the
  // index is set by code.
  QObject::connect(c, QOverload<int>::of(&QComboBox::activated), c, [c](int) {
    NotifyFrom(c, CBN_SELCHANGE);
    NotifyFrom(c, CBN_SELENDOK);
  });
  return c;
}

QWidget* MakeList(const ControlTemplate& t, QWidget* parent) {
  auto* l = new QListWidget(parent);
  // LBS_EXTENDEDSEL is tested first, so it wins when a template carries both multiple-selection
  // styles.
  if (t.style & LBS_EXTENDEDSEL) {
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
  } else if (t.style & LBS_MULTIPLESEL) {
    l->setSelectionMode(QAbstractItemView::MultiSelection);
  } else {
    l->setSelectionMode(QAbstractItemView::SingleSelection);
  }
  l->setFrameShape((t.style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
  // This signal fires for changes by code as well, which is why the ListBox methods that alter the
  // selection or the items wrap their work in Programmatic. LBS_NOTIFY is read at that moment, so
  // a later style change counts.
  QObject::connect(l, &QListWidget::itemSelectionChanged, l, [l] {
    if (StyleOf(l) & LBS_NOTIFY) NotifyFrom(l, LBN_SELCHANGE);
  });
  QObject::connect(l, &QListWidget::itemDoubleClicked, l, [l](QListWidgetItem*) {
    if (StyleOf(l) & LBS_NOTIFY) NotifyFrom(l, LBN_DBLCLK);
  });
  return l;
}

// Sends a scroll message to the parent of the slider: the code in the low word, the position in
// the high word, and the slider's own handle in lParam. It is silent during a programmatic change
// and when there is no object or no parent.
void SendScroll(QWidget* w, bool vertical, WORD code, int pos) {
  if (IsProgrammatic(w)) return;
  Window* ctl = Window::FromWidgetExact(w);
  if (!ctl) return;
  Window* parent = ctl->GetParent();
  if (!parent) return;
  RunGuarded([&] {
    parent->SendMessage(vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<unsigned>(pos)),
                        static_cast<LPARAM>(ParamFromHandle(ctl->m_hWnd)));
  });
}

QWidget* MakeSlider(const ControlTemplate& t, QWidget* parent) {
  const bool vertical = t.style & TBS_VERT;
  auto* s = new QSlider(vertical ? Qt::Vertical : Qt::Horizontal, parent);
  s->setRange(0, 100);
  s->setTracking(true);
  QObject::connect(s, &QSlider::sliderMoved, s,
                   [s, vertical](int v) { SendScroll(s, vertical, TB_THUMBTRACK, v); });
  // The end of a drag sends the final position first and then TB_ENDTRACK, so an owner that acts
  // on the end of tracking already has the position.
  QObject::connect(s, &QSlider::sliderReleased, s, [s, vertical] {
    SendScroll(s, vertical, TB_THUMBPOSITION, s->value());
    SendScroll(s, vertical, TB_ENDTRACK, 0);
  });
  // Keyboard and page steps take two signals: Qt emits actionTriggered before it applies the new
  // value, so the matching code is parked in qwl_pending until valueChanged delivers it together
  // with the value. Actions outside the table, such as the slider being moved, store -1.
  QObject::connect(s, &QSlider::actionTriggered, s, [s](int action) {
    static const std::map<int, WORD> codes = {{QAbstractSlider::SliderSingleStepAdd, TB_LINEDOWN},
                                              {QAbstractSlider::SliderSingleStepSub, TB_LINEUP},
                                              {QAbstractSlider::SliderPageStepAdd, 3},
                                              {QAbstractSlider::SliderPageStepSub, 2},
                                              {QAbstractSlider::SliderToMinimum, 6},
                                              {QAbstractSlider::SliderToMaximum, 7}};
    auto it = codes.find(action);
    s->setProperty("qwl_pending", it == codes.end() ? -1 : static_cast<int>(it->second));
  });
  QObject::connect(s, &QSlider::valueChanged, s, [s, vertical](int v) {
    const int code = s->property("qwl_pending").isValid() ? s->property("qwl_pending").toInt() : -1;
    // Without a pending code the change did not come from a step. While the slider is held down,
    // the drag signals above do the reporting, and this check avoids a second message.
    if (code < 0 || s->isSliderDown()) return;
    // Cleared before sending, so one action yields one message even if the parent's handler
    // changes the value again.
    s->setProperty("qwl_pending", -1);
    SendScroll(s, vertical, static_cast<WORD>(code), v);
    SendScroll(s, vertical, TB_ENDTRACK, 0);
  });
  return s;
}

QWidget* MakeDateTime(const ControlTemplate& t, QWidget* parent) {
  auto* d = new QDateTimeEdit(parent);
  // DTS_TIMEFORMAT is made of more than one bit and shares one with DTS_UPDOWN, so it has to be
  // compared whole; a plain test would take an up-down date picker for a time picker.
  if ((t.style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) {
    d->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  } else if (t.style & DTS_LONGDATEFORMAT) {
    d->setDisplayFormat(QStringLiteral("dddd, MMMM d, yyyy"));
  } else {
    d->setDisplayFormat(QStringLiteral("M/d/yyyy"));
  }
  // A calendar makes sense only for dates, and DTS_UPDOWN asks for arrows in its place.
  d->setCalendarPopup(!(t.style & DTS_UPDOWN) && (t.style & DTS_TIMEFORMAT) != DTS_TIMEFORMAT);
  QObject::connect(d, &QDateTimeEdit::dateTimeChanged, d, [d](const QDateTime&) {
    if (IsProgrammatic(d)) return;
    if (Window* w = Window::FromWidgetExact(d)) {
      NMHDR hdr;
      RunGuarded([&] { Control::NotifyHdr(w, hdr, DTN_DATETIMECHANGE); });
    }
  });
  return d;
}

QWidget* MakeStatic(const ControlTemplate& t, QWidget* parent) {
  auto* l = new StaticWidget(parent);
  const DWORD type = t.style & SS_TYPEMASK;
  // An etched line has no text, alignment or qwl_text, hence the early return.
  if (type == SS_ETCHEDHORZ) {
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    return l;
  }
  l->setText((t.style & SS_NOPREFIX) ? ToQ(t.text) : StripMnemonic(ToQ(t.text)));
  // The text as given, marks included. GetTextInternal returns this one, since the label shows a
  // stripped version from which the marks can't be recovered.
  l->setProperty("qwl_text", ToQ(t.text));
  l->setTextFormat(Qt::PlainText);
  Qt::Alignment align = Qt::AlignLeft;
  if (type == SS_CENTER) align = Qt::AlignHCenter;
  if (type == SS_RIGHT) align = Qt::AlignRight;
  align |= (t.style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop;
  l->setAlignment(align);
  // Only the three plain text types wrap; the others stay on one line.
  l->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
  if (type == SS_ICON) l->setAlignment(Qt::AlignCenter);
  return l;
}

}  // namespace

void RegisterWindowClass(std::wstring_view className, WidgetFactory factory) {
  auto& r = ClassRegistry::get();
  std::lock_guard lock(r.mutex);
  // Registering a name again replaces the earlier factory. Standard class names are matched before
  // this map is consulted, so a factory under one of those names is not used.
  r.factories[Fold(className)] = std::move(factory);
}

// Compares the class name, ignoring case, with the standard classes, then asks the registry, and
// falls back to a plain WindowWidget. What follows the chain applies to each kind of widget. A new
// standard class usually needs an entry in CreateStandardControlObject as well, so that widget and
// object fit together.
QWidget* CreateStandardControlWidget(const ControlTemplate& t, QWidget* parent) {
  const pellard::ustring& c = t.className;
  QWidget* w = nullptr;
  if (Is(c, L"BUTTON")) {
    w = MakeButton(t, parent);
  } else if (Is(c, L"EDIT")) {
    w = MakeEdit(t, parent);
  } else if (Is(c, L"STATIC")) {
    w = MakeStatic(t, parent);
  } else if (Is(c, L"COMBOBOX")) {
    w = MakeCombo(t, parent);
  } else if (Is(c, L"LISTBOX")) {
    w = MakeList(t, parent);
  } else if (Is(c, L"msctls_progress32")) {
    auto* p = new QProgressBar(parent);
    p->setRange(0, 100);
    p->setValue(0);
    p->setTextVisible(false);
    if (t.style & PBS_VERTICAL) p->setOrientation(Qt::Vertical);
    w = p;
  } else if (Is(c, L"msctls_trackbar32")) {
    w = MakeSlider(t, parent);
  } else if (Is(c, L"msctls_updown32")) {
    w = new UpDownWidget(parent, t.style & UDS_HORZ);
  } else if (Is(c, L"SysDateTimePick32")) {
    w = MakeDateTime(t, parent);
  } else if (Is(c, L"SysTabControl32")) {
    w = new TabBarWidget(parent);
  } else if (Is(c, L"SysListView32")) {
    w = CreateListViewWidget(t, parent);
  } else if (Is(c, L"SysTreeView32")) {
    w = CreateTreeViewWidget(t, parent);
  } else if (Is(c, L"SCROLLBAR")) {
    w = new QScrollBar((t.style & 0x1) ? Qt::Vertical : Qt::Horizontal, parent);
  } else {
    WidgetFactory f;
    {
      auto& r = ClassRegistry::get();
      std::lock_guard lock(r.mutex);
      auto it = r.factories.find(Fold(c));
      // The factory is copied under the lock and called after it is released. A factory may
      // therefore register classes or create further controls itself; with the lock held, this
      // non-recursive mutex would deadlock.
      if (it != r.factories.end()) f = it->second;
    }
    // The lines below use the result without a test, so a registered factory has to return a
    // widget.
    w = f ? f(t, parent) : new WindowWidget(parent);
  }
  // Lets StyleOf answer before an object is attached, for example when the first paint or click
  // comes early.
  w->setProperty("qwl_style", static_cast<uint>(t.style));
  if (t.style & WS_DISABLED) w->setEnabled(false);
  if (!(t.style & WS_TABSTOP) && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QPlainTextEdit*>(w)) {
    // Buttons without WS_TABSTOP leave the Tab order but still take focus from a click. Other
    // widgets keep the focus policy they were built with.
    if (qobject_cast<QAbstractButton*>(w)) w->setFocusPolicy(Qt::ClickFocus);
  }
  return w;
}

// The counterpart of CreateStandardControlWidget. Each object expects the Qt class made there for
// the same name; on any other widget its casts give null and its methods return their error or
// default values. Names not listed, SCROLLBAR and registered classes among them, get a plain
// Control.
std::unique_ptr<Window> CreateStandardControlObject(const ControlTemplate& t) {
  const pellard::ustring& c = t.className;
  if (Is(c, L"BUTTON")) return std::make_unique<Button>();
  if (Is(c, L"EDIT")) return std::make_unique<Edit>();
  if (Is(c, L"STATIC")) return std::make_unique<Static>();
  if (Is(c, L"COMBOBOX")) return std::make_unique<ComboBox>();
  if (Is(c, L"LISTBOX")) return std::make_unique<ListBox>();
  if (Is(c, L"msctls_progress32")) return std::make_unique<ProgressCtrl>();
  if (Is(c, L"msctls_trackbar32")) return std::make_unique<SliderCtrl>();
  if (Is(c, L"msctls_updown32")) return std::make_unique<SpinButtonCtrl>();
  if (Is(c, L"SysDateTimePick32")) return std::make_unique<DateTimeCtrl>();
  if (Is(c, L"SysTabControl32")) return std::make_unique<TabCtrl>();
  if (Is(c, L"SysListView32")) return std::make_unique<ListCtrl>();
  if (Is(c, L"SysTreeView32")) return std::make_unique<TreeCtrl>();
  return std::make_unique<Control>();
}

// --- Control --------------------------------------------------------------------------------------------
void Control::Notify(Window* ctl, UINT code) {
  if (!ctl || !ctl->m_hWnd) return;
  Window* parent = ctl->GetParent();
  if (!parent) return;
  // The control's id goes into the low word and the notification code into the high word, with the
  // handle in lParam. Id 1001 with EN_CHANGE (0x0300) gives 0x030003E9.
  parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(ctl->GetDlgCtrlID()), code),
                      static_cast<LPARAM>(ParamFromHandle(ctl->m_hWnd)));
}

// Fills in the header and sends it to the parent as WM_NOTIFY, returning the parent's answer;
// without a window or a parent the answer is 0, which callers read as consent. The parent gets the
// address of the caller's own header, so for a larger struct that begins with it, changes the
// parent makes are visible to the caller afterwards, as SpinButtonCtrl::Step relies on.
LRESULT Control::NotifyHdr(Window* ctl, NMHDR& hdr, UINT code) {
  if (!ctl || !ctl->m_hWnd) return 0;
  Window* parent = ctl->GetParent();
  if (!parent) return 0;
  hdr.hwndFrom = ctl->m_hWnd;
  // The cast through unsigned keeps a negative id from being sign-extended: -1 becomes 0xFFFFFFFF
  // and not a 64-bit value of all ones.
  hdr.idFrom = static_cast<std::uintptr_t>(static_cast<unsigned>(ctl->GetDlgCtrlID()));
  hdr.code = code;
  return parent->SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

void Control::DrawItem(DRAWITEMSTRUCT* dis) {
  // By default the drawing is the parent's job. The struct is passed by address and is valid only
  // during this synchronous call.
  if (Window* parent = GetParent())
    parent->SendMessage(WM_DRAWITEM, dis->CtlID, reinterpret_cast<LPARAM>(dis));
}

// --- Static
// -------------------------------------------------------------------------------------------------
HICON Static::SetIcon(HICON icon) {
  // Keeps a copy, so the caller's icon need not outlive the call. GetIcon then returns the address
  // of this copy, not the pointer passed in, and the next SetIcon changes what that address holds.
  m_icon = icon ? *icon : QIcon();
  if (auto* l = qobject_cast<QLabel*>(GetWidget())) {
    const int side = std::min(l->width(), l->height());
    // The icon is rendered as a square that fits the shorter side of the label, or at 16 pixels
    // while the label has no size yet. A pixmap replaces the label's text on screen, but qwl_text
    // stays, so the window text can still be read.
    l->setPixmap(icon ? m_icon.pixmap(side > 0 ? side : 16) : QPixmap());
  }
  return icon;
}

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

// --- Button
// -----------------------------------------------------------------------------------------------------
int Button::GetCheck() const {
  auto* b = qobject_cast<QAbstractButton*>(GetWidget());
  if (!b) return BST_UNCHECKED;
  if (auto* c = qobject_cast<QCheckBox*>(b)) {
    const Qt::CheckState s = c->checkState();
    return s == Qt::Checked ? BST_CHECKED : s == Qt::PartiallyChecked ? BST_INDETERMINATE : BST_UNCHECKED;
  }
  return b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void Button::SetCheck(int check) {
  auto* b = qobject_cast<QAbstractButton*>(GetWidget());
  if (!b) return;
  // Sets this button only. For a radio button the others in its group keep their state, because
  // the group logic runs in nextCheckState, on a click.
  Programmatic(b, [&] {
    if (auto* c = qobject_cast<QCheckBox*>(b)) {
      if (check == BST_INDETERMINATE) c->setTristate(true);
      c->setCheckState(check == BST_CHECKED         ? Qt::Checked
                       : check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                    : Qt::Unchecked);
    } else if (b->isCheckable()) {
      b->setChecked(check == BST_CHECKED);
    }
  });
}

UINT Button::GetState() const {
  auto* b = qobject_cast<QAbstractButton*>(GetWidget());
  // The check state fills the low bits, and 0x4 is added while the button is held down: a checked,
  // pressed button gives 1 | 4 = 5.
  return static_cast<UINT>(GetCheck()) | (b && b->isDown() ? 0x4u : 0u);
}

void Button::SetButtonStyle(UINT style, BOOL) {
  // Only the type bits are replaced; other styles in the caller's value are ignored.
  ModifyStyle(BS_TYPEMASK, style & BS_TYPEMASK);
}

void Button::OnStyleChanged(DWORD) {
  QWidget* w = GetWidget();
  if (!w) return;
  // Refreshes the copy StyleOf falls back on, then adjusts the existing widget. The widget itself
  // is not rebuilt, so a push button given a check box type stays a QPushButton.
  w->setProperty("qwl_style", static_cast<uint>(GetStyle()));
  const DWORD type = GetStyle() & BS_TYPEMASK;
  if (auto* c = qobject_cast<QCheckBox*>(w)) c->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
  if (auto* p = qobject_cast<QPushButton*>(w)) p->setDefault(type == BS_DEFPUSHBUTTON);
  w->update();
}

HICON Button::SetIcon(HICON icon) {
  if (auto* b = qobject_cast<QAbstractButton*>(GetWidget())) {
    b->setIcon(icon ? *icon : QIcon());
    // Leaves a margin of 6 pixels in all around the icon but never goes below 8: a 75 by 23 button
    // gets a 17 pixel icon, and one not yet laid out still gets a visible size.
    const int side = std::max(8, std::min(b->width(), b->height()) - 6);
    b->setIconSize(QSize(side, side));
  }
  return icon;
}

void Button::Click() {
  // Takes the same path as a user's click, so the check state advances and BN_CLICKED is sent; a
  // disabled button ignores it.
  if (auto* b = qobject_cast<QAbstractButton*>(GetWidget())) b->click();
}

LRESULT Button::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case BM_GETCHECK:
      return GetCheck();
    case BM_SETCHECK:
      SetCheck(static_cast<int>(wParam));
      return 0;
    case BM_GETSTATE:
      return GetState();
    case BM_SETSTYLE:
      SetButtonStyle(static_cast<UINT>(wParam));
      return 0;
    case BM_CLICK:
      Click();
      return 0;
    default:
      return Control::DefWindowProc(msg, wParam, lParam);
  }
}

pellard::ustring Button::GetTextInternal() const {
  if (auto* b = qobject_cast<QAbstractButton*>(GetWidget())) return FromQ(b->text());
  if (auto* g = qobject_cast<QGroupBox*>(GetWidget())) return FromQ(g->title());
  return {};
}

void Button::SetTextInternal(std::wstring_view text) {
  if (auto* b = qobject_cast<QAbstractButton*>(GetWidget())) b->setText(ToQ(text));
  if (auto* g = qobject_cast<QGroupBox*>(GetWidget())) g->setTitle(StripMnemonic(ToQ(text)));
}

// --- Edit
// -----------------------------------------------------------------------------------------------------------
QLineEdit* Edit::lineEdit() const {
  return qobject_cast<QLineEdit*>(GetWidget());
}
QPlainTextEdit* Edit::textEdit() const {
  return qobject_cast<QPlainTextEdit*>(GetWidget());
}

void Edit::SetSel(int start, int end, BOOL) {
  if (QLineEdit* e = lineEdit()) {
    const int len = static_cast<int>(e->text().size());
    // A negative start removes the selection, and a negative or too large end means the end of the
    // text, so (0, -1) selects everything.
    if (start < 0) {
      e->deselect();
      return;
    }
    if (end < 0 || end > len) end = len;
    start = std::min(start, len);
    e->setSelection(start, end - start);
  } else if (QPlainTextEdit* t = textEdit()) {
    QTextCursor c = t->textCursor();
    // Positions in the multi-line edit count a line break as one character, as the document stores
    // it, although GetTextInternal returns two for it.
    const int len = static_cast<int>(t->toPlainText().size());
    if (start < 0) {
      c.clearSelection();
    } else {
      if (end < 0 || end > len) end = len;
      c.setPosition(std::min(start, len));
      c.setPosition(end, QTextCursor::KeepAnchor);
    }
    t->setTextCursor(c);
  }
}

void Edit::GetSel(int& start, int& end) const {
  start = end = 0;
  if (QLineEdit* e = lineEdit()) {
    if (e->hasSelectedText()) {
      start = e->selectionStart();
      end = start + static_cast<int>(e->selectedText().size());
    } else {
      // With nothing selected both values give the caret position, so start == end tells the
      // caller that the selection is empty.
      start = end = e->cursorPosition();
    }
  } else if (QPlainTextEdit* t = textEdit()) {
    const QTextCursor c = t->textCursor();
    start = c.selectionStart();
    end = c.selectionEnd();
  }
}

void Edit::ReplaceSel(std::wstring_view text, BOOL) {
  if (QLineEdit* e = lineEdit()) {
    // Replaces the selection or, when there is none, inserts at the caret. It isn't marked as
    // programmatic, so the parent gets EN_UPDATE and EN_CHANGE as if the user had typed.
    e->insert(ToQ(text));
  } else if (QPlainTextEdit* t = textEdit()) {
    t->textCursor().insertText(ToQ(text));
  }
}

void Edit::LimitText(int chars) {
  // Zero or less means no particular limit, which for QLineEdit is its default of 32767. The
  // multi-line edit only stores the number here, and the textChanged handler from MakeEdit
  // enforces it at the next change.
  if (QLineEdit* e = lineEdit()) e->setMaxLength(chars > 0 ? chars : 32767);
  if (QPlainTextEdit* t = textEdit()) t->setProperty("qwl_limit", chars);
}

int Edit::GetLimitText() const {
  if (QLineEdit* e = lineEdit()) return e->maxLength();
  if (QPlainTextEdit* t = textEdit()) return t->property("qwl_limit").toInt();
  return 0;
}

BOOL Edit::SetReadOnly(BOOL readOnly) {
  if (readOnly) {
    // Only the style bit changes here. OnStyleChanged carries it over to the widget, so the style
    // word stays the one source for IsReadOnly.
    ModifyStyle(0, ES_READONLY);
  } else {
    ModifyStyle(ES_READONLY, 0);
  }
  return TRUE;
}

bool Edit::IsReadOnly() const {
  return GetStyle() & ES_READONLY;
}

void Edit::OnStyleChanged(DWORD) {
  const bool ro = GetStyle() & ES_READONLY;
  if (QLineEdit* e = lineEdit()) e->setReadOnly(ro);
  if (QPlainTextEdit* t = textEdit()) t->setReadOnly(ro);
  if (QWidget* w = GetWidget()) {
    QPalette p = w->palette();
    // A read-only edit takes the window's background colour. Going back uses the application's
    // palette, because the widget's own Base colour was overwritten here.
    p.setColor(QPalette::Base,
               ro ? p.color(QPalette::Window) : QApplication::palette().color(QPalette::Base));
    w->setPalette(p);
  }
}

int Edit::GetLineCount() const {
  // Counts paragraphs, so a long line that wraps on screen still counts as one.
  if (QPlainTextEdit* t = textEdit()) return t->document()->blockCount();
  return 1;
}

void Edit::ScrollCaret() {
  if (QPlainTextEdit* t = textEdit()) t->ensureCursorVisible();
}

BOOL Edit::SetTabStops(int dialogUnits) {
  QPlainTextEdit* t = textEdit();
  if (!t) return FALSE;
  const BaseUnits u = BaseUnitsOf(t->font());
  // A horizontal dialog unit is a quarter of the base width: 16 units with u.x = 8 give 16 * 8 / 4
  // = 32 pixels.
  t->setTabStopDistance(MulDiv(dialogUnits, u.x, 4));
  return TRUE;
}

LRESULT Edit::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case EM_SETSEL:
      SetSel(static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    case EM_REPLACESEL:
      // lParam must point to zero-terminated text. Null is read as empty text, which deletes the
      // selection.
      ReplaceSel(lParam ? std::wstring_view(reinterpret_cast<const wchar_t*>(lParam)) : std::wstring_view());
      return 0;
    case EM_LIMITTEXT:
      LimitText(static_cast<int>(wParam));
      return 0;
    case EM_SETREADONLY:
      SetReadOnly(static_cast<BOOL>(wParam));
      return TRUE;
    case EM_SCROLLCARET:
      ScrollCaret();
      return TRUE;
    case WM_SETFOCUS:
      // The focus cases tell the parent and then break, so that the base class still handles the
      // message.
      Control::Notify(this, EN_SETFOCUS);
      break;
    case WM_KILLFOCUS:
      Control::Notify(this, EN_KILLFOCUS);
      break;
    default:
      break;
  }
  return Control::DefWindowProc(msg, wParam, lParam);
}

pellard::ustring Edit::GetTextInternal() const {
  if (QLineEdit* e = lineEdit()) return FromQ(e->text());
  if (QPlainTextEdit* t = textEdit()) {
    // The platform's multi-line text ends lines with CR LF.
    QString s = t->toPlainText();
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return FromQ(s);
  }
  return {};
}

void Edit::SetTextInternal(std::wstring_view text) {
  // Not wrapped in Programmatic, unlike the other controls' setters: textChanged then sends
  // EN_UPDATE and EN_CHANGE for text set by the program too. An EN_CHANGE handler that sets a
  // different text in the same edit will therefore be entered again.
  if (QLineEdit* e = lineEdit()) e->setText(ToQ(text));
  if (QPlainTextEdit* t = textEdit()) {
    QString s = ToQ(text);
    // Undoes the conversion in GetTextInternal, so text that is read and written back stays the
    // same.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t->setPlainText(s);
  }
}

// --- ComboBox
// -------------------------------------------------------------------------------------------------------
QComboBox* ComboBox::combo() const {
  return qobject_cast<QComboBox*>(GetWidget());
}

int ComboBox::AddString(std::wstring_view text) {
  QComboBox* c = combo();
  if (!c) return CB_ERR;
  int index = c->count();
  // Only AddString honours CBS_SORT; InsertString puts the item where it is told. Mixing the two
  // can break the order that SortedIndex depends on.
  if (GetStyle() & CBS_SORT) {
    index = SortedIndex(c->count(), text, [c](int i) { return FromQ(c->itemText(i)); });
  }
  Programmatic(c, [&] { c->insertItem(index, ToQ(text)); });
  return index;
}

int ComboBox::InsertString(int index, std::wstring_view text) {
  QComboBox* c = combo();
  if (!c || index > c->count()) return CB_ERR;
  // A negative index appends, and an index equal to the count does too; anything larger is
  // refused.
  if (index < 0) index = c->count();
  Programmatic(c, [&] { c->insertItem(index, ToQ(text)); });
  return index;
}

int ComboBox::DeleteString(int index) {
  QComboBox* c = combo();
  if (!c || index < 0 || index >= c->count()) return CB_ERR;
  Programmatic(c, [&] { c->removeItem(index); });
  // Returns how many items are left, not the deleted index.
  return c->count();
}

void ComboBox::ResetContent() {
  if (QComboBox* c = combo()) Programmatic(c, [&] { c->clear(); });
}

int ComboBox::GetCount() const {
  QComboBox* c = combo();
  return c ? c->count() : CB_ERR;
}

int ComboBox::GetCurSel() const {
  QComboBox* c = combo();
  return c ? c->currentIndex() : CB_ERR;
}

int ComboBox::SetCurSel(int index) {
  QComboBox* c = combo();
  if (!c) return CB_ERR;
  // An index out of range clears the selection, and the edit field with it. The result is CB_ERR
  // even for a deliberate -1, so it does not mean that the clearing failed.
  if (index < 0 || index >= c->count()) {
    Programmatic(c, [&] {
      c->setCurrentIndex(-1);
      if (c->isEditable()) c->setEditText(QString());
    });
    return CB_ERR;
  }
  Programmatic(c, [&] { c->setCurrentIndex(index); });
  return index;
}

int ComboBox::GetLBText(int index, pellard::ustring& text) const {
  QComboBox* c = combo();
  if (!c || index < 0 || index >= c->count()) return CB_ERR;
  // text is written only on success; on CB_ERR the caller's string keeps its content.
  text = FromQ(c->itemText(index));
  return static_cast<int>(text.size());
}

pellard::ustring ComboBox::GetLBText(int index) const {
  pellard::ustring t;
  GetLBText(index, t);
  return t;
}

int ComboBox::GetLBTextLen(int index) const {
  pellard::ustring t;
  return GetLBText(index, t);
}

namespace {
template <class Match>
int FindFrom(int count, int start, Match match) {
  if (count <= 0) return CB_ERR;
  // The search begins after start and reaches start itself last, so repeated calls step through
  // all matches. With 5 items and start 3 the order is 4, 0, 1, 2, 3; with -1 it is 0 to 4. The
  // list box uses this too, which works because LB_ERR and CB_ERR are the same value.
  const int first = (start < 0 || start >= count) ? 0 : start + 1;
  for (int k = 0; k < count; ++k) {
    const int i = (first + k) % count;
    if (match(i)) return i;
  }
  return CB_ERR;
}
}  // namespace

int ComboBox::FindString(int start, std::wstring_view text) const {
  QComboBox* c = combo();
  if (!c) return CB_ERR;
  return FindFrom(c->count(), start, [&](int i) {
    const pellard::ustring t = FromQ(c->itemText(i));
    // Matches on the beginning of the item, ignoring case, so "ban" finds "Banana". Empty text
    // matches the first item visited. The size test comes first so that a shorter item can't
    // match.
    return t.size() >= text.size() &&
           pellard::CompareNoCase(std::wstring_view(t).substr(0, text.size()), text) == 0;
  });
}

int ComboBox::FindStringExact(int start, std::wstring_view text) const {
  QComboBox* c = combo();
  if (!c) return CB_ERR;
  return FindFrom(c->count(), start,
                  [&](int i) { return pellard::CompareNoCase(FromQ(c->itemText(i)), text) == 0; });
}

int ComboBox::SelectString(int start, std::wstring_view text) {
  const int i = FindString(start, text);
  if (i != CB_ERR) SetCurSel(i);
  return i;
}

int ComboBox::SetItemData(int index, std::uintptr_t data) {
  QComboBox* c = combo();
  if (!c || index < 0 || index >= c->count()) return CB_ERR;
  // The value is stored as a plain number in the item's user role. If it is really a pointer,
  // nothing here frees it when the item or the box goes away.
  c->setItemData(index, QVariant::fromValue<qulonglong>(data), Qt::UserRole);
  return 0;
}

std::uintptr_t ComboBox::GetItemData(int index) const {
  QComboBox* c = combo();
  // The error value has all bits set, so it can't be told apart from an item whose stored data is
  // that same number. An item that was never given data returns 0.
  if (!c || index < 0 || index >= c->count()) return static_cast<std::uintptr_t>(CB_ERR);
  return static_cast<std::uintptr_t>(c->itemData(index, Qt::UserRole).toULongLong());
}

int ComboBox::SetDroppedWidth(int width) {
  QComboBox* c = combo();
  if (!c) return CB_ERR;
  c->view()->setMinimumWidth(width);
  return width;
}

void ComboBox::ShowDropDown(BOOL show) {
  // The calls are virtual and reach ComboWidget, so the parent gets CBN_DROPDOWN and CBN_CLOSEUP
  // for a popup opened or closed by the program as well.
  if (QComboBox* c = combo()) show ? c->showPopup() : c->hidePopup();
}

BOOL ComboBox::LimitText(int chars) {
  QComboBox* c = combo();
  // Only an editable box has a line edit; for a pure drop-down list the answer is FALSE.
  if (!c || !c->lineEdit()) return FALSE;
  c->lineEdit()->setMaxLength(chars > 0 ? chars : 32767);
  return TRUE;
}

void ComboBox::SetEditSel(int start, int end) {
  QComboBox* c = combo();
  if (!c || !c->lineEdit()) return;
  QLineEdit* e = c->lineEdit();
  if (start < 0) {
    e->deselect();
    return;
  }
  const int len = static_cast<int>(e->text().size());
  if (end < 0 || end > len) end = len;
  e->setSelection(start, end - start);
}

LRESULT ComboBox::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  auto text = [lParam] {
    // The text messages pass zero-terminated text in lParam, and null counts as empty. It is a
    // lambda so that lParam is read as a pointer only for those messages; in others it is a
    // number.
    return lParam ? std::wstring_view(reinterpret_cast<const wchar_t*>(lParam)) : std::wstring_view();
  };
  switch (msg) {
    case CB_ADDSTRING:
      return AddString(text());
    case CB_INSERTSTRING:
      return InsertString(static_cast<int>(wParam), text());
    case CB_DELETESTRING:
      return DeleteString(static_cast<int>(wParam));
    case CB_RESETCONTENT:
      ResetContent();
      return 0;
    case CB_GETCOUNT:
      return GetCount();
    case CB_GETCURSEL:
      return GetCurSel();
    case CB_SETCURSEL:
      return SetCurSel(static_cast<int>(wParam));
    case CB_FINDSTRING:
      return FindString(static_cast<int>(wParam), text());
    case CB_FINDSTRINGEXACT:
      return FindStringExact(static_cast<int>(wParam), text());
    case CB_SETITEMDATA:
      return SetItemData(static_cast<int>(wParam), static_cast<std::uintptr_t>(lParam));
    case CB_GETITEMDATA:
      return static_cast<LRESULT>(GetItemData(static_cast<int>(wParam)));
    case CB_SETDROPPEDWIDTH:
      return SetDroppedWidth(static_cast<int>(wParam));
    case CB_LIMITTEXT:
      return LimitText(static_cast<int>(wParam));
    case WM_SETFOCUS:
      Control::Notify(this, CBN_SETFOCUS);
      break;
    case WM_KILLFOCUS:
      Control::Notify(this, CBN_KILLFOCUS);
      break;
    default:
      break;
  }
  return Control::DefWindowProc(msg, wParam, lParam);
}

pellard::ustring ComboBox::GetTextInternal() const {
  QComboBox* c = combo();
  return c ? FromQ(c->currentText()) : pellard::ustring();
}

void ComboBox::SetTextInternal(std::wstring_view text) {
  QComboBox* c = combo();
  if (!c) return;
  Programmatic(c, [&] {
    if (c->isEditable()) {
      c->setEditText(ToQ(text));
    } else {
      // A box without an edit field can only show one of its items, so the text selects the
      // matching item, ignoring case. When no item matches, the current selection stays.
      const int i = FindStringExact(-1, text);
      if (i != CB_ERR) c->setCurrentIndex(i);
    }
  });
}

// --- ListBox
// ---------------------------------------------------------------------------------------------------------
namespace {
QListWidget* ListOf(const Window* w) {
  return qobject_cast<QListWidget*>(w->GetWidget());
}
}  // namespace

int ListBox::AddString(std::wstring_view text) {
  QListWidget* l = ListOf(this);
  if (!l) return LB_ERR;
  int index = l->count();
  if (GetStyle() & LBS_SORT)
    index = SortedIndex(l->count(), text, [l](int i) { return FromQ(l->item(i)->text()); });
  Programmatic(l, [&] { l->insertItem(index, ToQ(text)); });
  return index;
}

int ListBox::InsertString(int index, std::wstring_view text) {
  QListWidget* l = ListOf(this);
  if (!l || index > l->count()) return LB_ERR;
  if (index < 0) index = l->count();
  Programmatic(l, [&] { l->insertItem(index, ToQ(text)); });
  return index;
}

int ListBox::DeleteString(int index) {
  QListWidget* l = ListOf(this);
  if (!l || index < 0 || index >= l->count()) return LB_ERR;
  // takeItem removes the item from the widget and passes ownership to the caller, so it has to be
  // deleted here.
  Programmatic(l, [&] { delete l->takeItem(index); });
  return l->count();
}

void ListBox::ResetContent() {
  if (QListWidget* l = ListOf(this)) Programmatic(l, [&] { l->clear(); });
}

int ListBox::GetCount() const {
  QListWidget* l = ListOf(this);
  return l ? l->count() : LB_ERR;
}

int ListBox::GetCurSel() const {
  QListWidget* l = ListOf(this);
  if (!l) return LB_ERR;
  // With single selection the answer is the selected row, or LB_ERR when nothing is selected, even
  // if a row has the focus. In the multiple modes several rows may be selected, and the focused
  // row is returned.
  if (l->selectionMode() == QAbstractItemView::SingleSelection) {
    const auto sel = l->selectedItems();
    return sel.isEmpty() ? LB_ERR : l->row(sel.front());
  }
  return l->currentRow();
}

int ListBox::SetCurSel(int index) {
  QListWidget* l = ListOf(this);
  if (!l) return LB_ERR;
  Programmatic(l, [&] {
    if (index < 0 || index >= l->count()) {
      l->clearSelection();
      l->setCurrentRow(-1);
    } else {
      // ClearAndSelect makes this row the only selected one in each selection mode.
      l->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
  });
  return (index < 0 || index >= l->count()) ? LB_ERR : index;
}

int ListBox::GetSel(int index) const {
  QListWidget* l = ListOf(this);
  if (!l || index < 0 || index >= l->count()) return LB_ERR;
  return l->item(index)->isSelected() ? 1 : 0;
}

int ListBox::SetSel(int index, BOOL select) {
  QListWidget* l = ListOf(this);
  if (!l) return LB_ERR;
  Programmatic(l, [&] {
    // -1 stands for all items. They change under one programmatic mark, so the parent hears
    // nothing of it.
    if (index == -1) {
      for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(select);
    } else if (index < l->count()) {
      l->item(index)->setSelected(select);
    }
  });
  return 0;
}

int ListBox::GetSelCount() const {
  QListWidget* l = ListOf(this);
  return l ? static_cast<int>(l->selectedItems().size()) : LB_ERR;
}

std::vector<int> ListBox::GetSelItems() const {
  std::vector<int> out;
  if (QListWidget* l = ListOf(this)) {
    // Walks the rows in order, which gives ascending indexes; selectedItems() promises no such
    // order.
    for (int i = 0; i < l->count(); ++i) {
      if (l->item(i)->isSelected()) out.push_back(i);
    }
  }
  return out;
}

int ListBox::GetText(int index, pellard::ustring& text) const {
  QListWidget* l = ListOf(this);
  if (!l || index < 0 || index >= l->count()) return LB_ERR;
  text = FromQ(l->item(index)->text());
  return static_cast<int>(text.size());
}

int ListBox::SetItemData(int index, std::uintptr_t data) {
  QListWidget* l = ListOf(this);
  if (!l || index < 0 || index >= l->count()) return LB_ERR;
  l->item(index)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(data));
  return 0;
}

std::uintptr_t ListBox::GetItemData(int index) const {
  QListWidget* l = ListOf(this);
  if (!l || index < 0 || index >= l->count()) return static_cast<std::uintptr_t>(LB_ERR);
  return static_cast<std::uintptr_t>(l->item(index)->data(Qt::UserRole).toULongLong());
}

int ListBox::FindStringExact(int start, std::wstring_view text) const {
  QListWidget* l = ListOf(this);
  if (!l) return LB_ERR;
  return FindFrom(l->count(), start,
                  [&](int i) { return pellard::CompareNoCase(FromQ(l->item(i)->text()), text) == 0; });
}

int ListBox::SetTopIndex(int index) {
  QListWidget* l = ListOf(this);
  if (!l || index < 0 || index >= l->count()) return LB_ERR;
  l->scrollToItem(l->item(index), QAbstractItemView::PositionAtTop);
  return 0;
}

LRESULT ListBox::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  auto text = [lParam] {
    return lParam ? std::wstring_view(reinterpret_cast<const wchar_t*>(lParam)) : std::wstring_view();
  };
  switch (msg) {
    case LB_ADDSTRING:
      return AddString(text());
    case LB_INSERTSTRING:
      return InsertString(static_cast<int>(wParam), text());
    case LB_DELETESTRING:
      return DeleteString(static_cast<int>(wParam));
    case LB_RESETCONTENT:
      ResetContent();
      return 0;
    case LB_GETCOUNT:
      return GetCount();
    case LB_GETCURSEL:
      return GetCurSel();
    case LB_SETCURSEL:
      return SetCurSel(static_cast<int>(wParam));
    case LB_GETSEL:
      return GetSel(static_cast<int>(wParam));
    case LB_SETSEL:
      // The parameters are the other way round from most messages here: the index is in lParam and
      // the on or off flag in wParam.
      return SetSel(static_cast<int>(lParam), static_cast<BOOL>(wParam));
    case LB_GETSELCOUNT:
      return GetSelCount();
    case LB_SETITEMDATA:
      return SetItemData(static_cast<int>(wParam), static_cast<std::uintptr_t>(lParam));
    case LB_GETITEMDATA:
      return static_cast<LRESULT>(GetItemData(static_cast<int>(wParam)));
    case LB_FINDSTRINGEXACT:
      return FindStringExact(static_cast<int>(wParam), text());
    default:
      return Control::DefWindowProc(msg, wParam, lParam);
  }
}

// --- ProgressCtrl
// -------------------------------------------------------------------------------------------------
namespace {
QProgressBar* BarOf(const Window* w) {
  return qobject_cast<QProgressBar*>(w->GetWidget());
}
}  // namespace

void ProgressCtrl::SetRange32(int lower, int upper) {
  if (QProgressBar* p = BarOf(this)) p->setRange(lower, upper);
}

void ProgressCtrl::GetRange(int& lower, int& upper) const {
  QProgressBar* p = BarOf(this);
  lower = p ? p->minimum() : 0;
  upper = p ? p->maximum() : 0;
}

int ProgressCtrl::SetPos(int pos) {
  QProgressBar* p = BarOf(this);
  if (!p) return 0;
  // QProgressBar holds minimum - 1 after a reset, for example when a new range excludes the old
  // value. Raising it to the minimum keeps that internal value from callers; GetPos does the same.
  const int old = std::max(p->value(), p->minimum());
  // QProgressBar ignores a value outside its range, so the position is clamped first and the bar
  // goes to the nearest end.
  p->setValue(std::clamp(pos, p->minimum(), p->maximum()));
  return old;
}

int ProgressCtrl::GetPos() const {
  QProgressBar* p = BarOf(this);
  return p ? std::max(p->value(), p->minimum()) : 0;
}

int ProgressCtrl::SetStep(int step) {
  const int old = m_step;
  m_step = step;
  return old;
}

int ProgressCtrl::StepIt() {
  QProgressBar* p = BarOf(this);
  if (!p) return 0;
  int next = GetPos() + m_step;
  // Past the end, the surplus carries over from the minimum: in 0 to 100 at 95 with a step of 10,
  // 105 becomes 5. Landing exactly on the maximum does not wrap.
  if (next > p->maximum()) next = p->minimum() + (next - p->maximum());
  return SetPos(next);
}

LRESULT ProgressCtrl::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case PBM_SETPOS:
      return SetPos(static_cast<int>(wParam));
    case PBM_GETPOS:
      return GetPos();
    case PBM_SETRANGE:
      // This older message packs both limits into lParam as 16-bit halves, lower limit in the low
      // word; PBM_SETRANGE32 uses a whole parameter for each.
      SetRange32(LOWORD(static_cast<WPARAM>(lParam)), HIWORD(static_cast<WPARAM>(lParam)));
      return 0;
    case PBM_SETRANGE32:
      SetRange32(static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    default:
      return Control::DefWindowProc(msg, wParam, lParam);
  }
}

// --- SliderCtrl
// ---------------------------------------------------------------------------------------------------
namespace {
QSlider* SliderOf(const Window* w) {
  return qobject_cast<QSlider*>(w->GetWidget());
}
}  // namespace

void SliderCtrl::SetRange(int min, int max, BOOL) {
  // A new range can move the current value, which fires valueChanged, hence the programmatic mark.
  if (QSlider* s = SliderOf(this)) Programmatic(s, [&] { s->setRange(min, max); });
}
int SliderCtrl::GetRangeMin() const {
  QSlider* s = SliderOf(this);
  return s ? s->minimum() : 0;
}
int SliderCtrl::GetRangeMax() const {
  QSlider* s = SliderOf(this);
  return s ? s->maximum() : 0;
}
void SliderCtrl::SetPos(int pos) {
  if (QSlider* s = SliderOf(this)) Programmatic(s, [&] { s->setValue(pos); });
}
int SliderCtrl::GetPos() const {
  QSlider* s = SliderOf(this);
  return s ? s->value() : 0;
}
void SliderCtrl::SetTicFreq(int freq) {
  if (QSlider* s = SliderOf(this)) {
    s->setTickInterval(freq);
    s->setTickPosition(QSlider::TicksBelow);
  }
}
int SliderCtrl::SetPageSize(int size) {
  QSlider* s = SliderOf(this);
  if (!s) return 0;
  const int old = s->pageStep();
  s->setPageStep(size);
  return old;
}
int SliderCtrl::SetLineSize(int size) {
  QSlider* s = SliderOf(this);
  if (!s) return 0;
  const int old = s->singleStep();
  s->setSingleStep(size);
  return old;
}
LRESULT SliderCtrl::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case TBM_GETPOS:
      return GetPos();
    case TBM_SETPOS:
      SetPos(static_cast<int>(lParam));
      return 0;
    case TBM_SETRANGEMIN:
      // Changes one end and passes the other as it stands. Qt raises the maximum to the minimum
      // when they cross: setting the minimum to 150 on 0 to 100 gives 150 to 150.
      SetRange(static_cast<int>(lParam), GetRangeMax());
      return 0;
    case TBM_SETRANGEMAX:
      SetRange(GetRangeMin(), static_cast<int>(lParam));
      return 0;
    default:
      return Control::DefWindowProc(msg, wParam, lParam);
  }
}

// --- SpinButtonCtrl
// -----------------------------------------------------------------------------------------------
void SpinButtonCtrl::SetRange32(int lower, int upper) {
  if (QWidget* w = GetWidget()) {
    // lower may be larger than upper, and the pair is stored as given: the order tells Step which
    // way "up" goes.
    w->setProperty("lower", lower);
    w->setProperty("upper", upper);
  }
}

void SpinButtonCtrl::GetRange32(int& lower, int& upper) const {
  QWidget* w = GetWidget();
  lower = w ? w->property("lower").toInt() : 0;
  upper = w ? w->property("upper").toInt() : 0;
}

int SpinButtonCtrl::SetPos32(int pos) {
  QWidget* w = GetWidget();
  if (!w) return 0;
  int lo, hi;
  GetRange32(lo, hi);
  const int old = w->property("pos").toInt();
  // std::clamp needs its bounds in ascending order, and the range may run backwards. With the
  // default of 100 to 0, a position of 150 becomes 100.
  pos = std::clamp(pos, std::min(lo, hi), std::max(lo, hi));
  w->setProperty("pos", pos);
  // With UDS_SETBUDDYINT the buddy shows the number, and GetPos32 later reads it back from there,
  // so what the user types into the buddy becomes the position.
  if ((GetStyle() & UDS_SETBUDDYINT) && GetBuddy()) {
    GetBuddy()->SetWindowText(pellard::i64toa(pos));
  }
  return old;
}

int SpinButtonCtrl::GetPos32(BOOL* error) const {
  if (error) *error = FALSE;
  QWidget* w = GetWidget();
  if (!w) return 0;
  int pos = w->property("pos").toInt();
  if ((GetStyle() & UDS_SETBUDDYINT) && GetBuddy()) {
    // The buddy's text is the position, as the platform reads it back.
    bool ok = false;
    const double v = pellard::strtod(GetBuddy()->GetWindowText(), &ok);
    // The typed number is cut to an integer and is not clamped here; Step limits it when it moves
    // on. If the text is no number, the stored position is returned and *error, when given, is
    // set.
    if (ok) {
      pos = static_cast<int>(v);
    } else if (error) {
      *error = TRUE;
    }
  }
  return pos;
}

Window* SpinButtonCtrl::SetBuddy(Window* buddy) {
  Window* old = GetBuddy();
  if (QWidget* w = GetWidget()) {
    // The buddy is kept as a handle id, with 0 for none, and GetBuddy looks it up on each call, so
    // no pointer to the window is held.
    w->setProperty("buddy", QVariant::fromValue<qulonglong>(buddy ? IdFromHandle(buddy->m_hWnd) : 0));
  }
  return old;
}

Window* SpinButtonCtrl::GetBuddy() const {
  QWidget* w = GetWidget();
  return w ? Window::FromHandle(HandleFromId(w->property("buddy").toULongLong())) : nullptr;
}

// One arrow click: work out the signed change, ask the parent, apply the limits, store the
// position, then report it. SetPos32 comes before the scroll message so that a handler calling
// GetPos32 sees the new position.
void SpinButtonCtrl::Step(int delta) {
  int lo, hi;
  GetRange32(lo, hi);
  NMUPDOWN nm;
  nm.iPos = GetPos32();
  // "Up" moves from the lower towards the upper limit, whichever is larger.
  nm.iDelta = hi >= lo ? delta : -delta;
  // The parent may refuse with a non-zero answer, or may alter iPos or iDelta in the struct; the
  // next position is computed from these fields after the call for that reason.
  if (Control::NotifyHdr(this, nm.hdr, UDN_DELTAPOS) != 0) return;
  int next = nm.iPos + nm.iDelta;
  const int mn = std::min(lo, hi), mx = std::max(lo, hi);
  if (next < mn || next > mx) {
    if (!(GetStyle() & UDS_WRAP)) {
      // Without UDS_WRAP the position stops at the limit. With it, it jumps to the opposite one:
      // in 0 to 10, a step up from 10 gives 11 and so 0, and a step down from 0 gives 10.
      next = std::clamp(next, mn, mx);
    } else {
      next = next > mx ? mn : mx;
    }
  }
  SetPos32(next);
  if (Window* parent = GetParent()) {
    parent->SendMessage((GetStyle() & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(TB_THUMBPOSITION, next),
                        static_cast<LPARAM>(ParamFromHandle(m_hWnd)));
  }
}

LRESULT SpinButtonCtrl::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case UDM_SETRANGE32:
      SetRange32(static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    case UDM_SETPOS32:
      return SetPos32(static_cast<int>(lParam));
    case UDM_GETPOS32:
      return GetPos32(reinterpret_cast<BOOL*>(lParam));
    default:
      return Control::DefWindowProc(msg, wParam, lParam);
  }
}

// --- DateTimeCtrl
// ----------------------------------------------------------------------------------------------------
namespace {
QDateTimeEdit* PickerOf(const Window* w) {
  return qobject_cast<QDateTimeEdit*>(w->GetWidget());
}
QDateTime FromSystemTime(const pellard::SYSTEMTIME& t) {
  return QDateTime(QDate(t.wYear, t.wMonth, t.wDay), QTime(t.wHour, t.wMinute, t.wSecond, t.wMilliseconds));
}
pellard::SYSTEMTIME ToSystemTime(const QDateTime& d) {
  pellard::SYSTEMTIME t;
  t.wYear = static_cast<WORD>(d.date().year());
  t.wMonth = static_cast<WORD>(d.date().month());
  t.wDay = static_cast<WORD>(d.date().day());
  // Qt counts Monday as 1 to Sunday as 7, while SYSTEMTIME starts with Sunday as 0; the remainder
  // turns 7 into 0 and leaves the rest.
  t.wDayOfWeek = static_cast<WORD>(d.date().dayOfWeek() % 7);
  t.wHour = static_cast<WORD>(d.time().hour());
  t.wMinute = static_cast<WORD>(d.time().minute());
  t.wSecond = static_cast<WORD>(d.time().second());
  t.wMilliseconds = static_cast<WORD>(d.time().msec());
  return t;
}
}  // namespace

BOOL DateTimeCtrl::SetTime(const pellard::SYSTEMTIME& time) {
  QDateTimeEdit* d = PickerOf(this);
  const QDateTime v = FromSystemTime(time);
  // An impossible date or time, such as month 13, gives an invalid QDateTime and is refused, so
  // the picker keeps its value.
  if (!d || !v.isValid()) return FALSE;
  Programmatic(d, [&] { d->setDateTime(v); });
  return TRUE;
}

DWORD DateTimeCtrl::GetTime(pellard::SYSTEMTIME& time) const {
  QDateTimeEdit* d = PickerOf(this);
  // On failure the caller's struct is left untouched, so the result has to be checked before time
  // is used.
  if (!d) return 0xFFFFFFFFu;
  time = ToSystemTime(d->dateTime());
  return 0;  // GDT_VALID
}

BOOL DateTimeCtrl::SetRange(const pellard::SYSTEMTIME* min, const pellard::SYSTEMTIME* max) {
  QDateTimeEdit* d = PickerOf(this);
  if (!d) return FALSE;
  Programmatic(d, [&] {
    // A null limit leaves that end of the range as it was. Tightening the range can move the
    // current value, so the change is marked as programmatic.
    if (min) d->setMinimumDateTime(FromSystemTime(*min));
    if (max) d->setMaximumDateTime(FromSystemTime(*max));
  });
  return TRUE;
}

QString QtFormatFromPicture(std::wstring_view picture) {
  QString out;
  for (std::size_t i = 0; i < picture.size();) {
    const wchar_t c = picture[i];
    // Quoted text is copied with its quotes. A missing closing quote lets the literal run to the
    // end of the picture, and the output still gets its closing quote.
    if (c == L'\'') {
      std::size_t j = picture.find(L'\'', i + 1);
      if (j == std::wstring_view::npos) j = picture.size();
      out += QLatin1Char('\'') + ToQ(picture.substr(i + 1, j - i - 1)) + QLatin1Char('\'');
      i = j + 1;
      continue;
    }
    // Equal letters are handled as one run, because the length chooses the form: "M" is a bare
    // month number, "MMMM" its full name. "hh:mm tt" comes out as hh':'mm' 'AP.
    std::size_t n = 1;
    while (i + n < picture.size() && picture[i + n] == c) ++n;
    const QString run = ToQ(picture.substr(i, n));
    if (c == L't') {
      // A run of t of any length becomes one AM/PM marker, which also makes Qt show h and hh on
      // the 12-hour clock.
      out += QStringLiteral("AP");
    } else if (c == L'h' || c == L'H' || c == L'm' || c == L's' || c == L'd' || c == L'M' || c == L'y') {
      out += run;
    } else {
      // Everything else is quoted, so that a letter with a meaning in Qt's formats but not in the
      // picture shows up as itself.
      out += QLatin1Char('\'') + run + QLatin1Char('\'');
    }
    i += n;
  }
  return out;
}

BOOL DateTimeCtrl::SetFormat(std::wstring_view picture) {
  QDateTimeEdit* d = PickerOf(this);
  if (!d) return FALSE;
  d->setDisplayFormat(QtFormatFromPicture(picture));
  return TRUE;
}

// --- TabCtrl
// ----------------------------------------------------------------------------------------------------------
namespace {
QTabBar* TabsOf(const Window* w) {
  return qobject_cast<QTabBar*>(w->GetWidget());
}
}  // namespace

int TabCtrl::InsertItem(int index, std::wstring_view text) {
  QTabBar* t = TabsOf(this);
  if (!t) return -1;
  int at = -1;
  // Qt appends the tab when the index is out of range, so the returned position can differ from
  // the one asked for. The first tab added becomes current, and the mark keeps that from reaching
  // the parent as a selection change.
  Programmatic(t, [&] { at = t->insertTab(index, ToQ(text)); });
  return at;
}

BOOL TabCtrl::DeleteItem(int index) {
  QTabBar* t = TabsOf(this);
  if (!t || index < 0 || index >= t->count()) return FALSE;
  Programmatic(t, [&] { t->removeTab(index); });
  return TRUE;
}

BOOL TabCtrl::DeleteAllItems() {
  QTabBar* t = TabsOf(this);
  if (!t) return FALSE;
  // One mark covers the whole loop, since removing the current tab makes Qt select a neighbour
  // each time.
  Programmatic(t, [&] {
    while (t->count() > 0) t->removeTab(0);
  });
  return TRUE;
}

int TabCtrl::GetItemCount() const {
  QTabBar* t = TabsOf(this);
  return t ? t->count() : 0;
}

pellard::ustring TabCtrl::GetItemText(int index) const {
  QTabBar* t = TabsOf(this);
  return (t && index >= 0 && index < t->count()) ? FromQ(t->tabText(index)) : pellard::ustring();
}

BOOL TabCtrl::SetItemText(int index, std::wstring_view text) {
  QTabBar* t = TabsOf(this);
  if (!t || index < 0 || index >= t->count()) return FALSE;
  t->setTabText(index, ToQ(text));
  return TRUE;
}

int TabCtrl::GetCurSel() const {
  QTabBar* t = TabsOf(this);
  return t ? t->currentIndex() : -1;
}

int TabCtrl::SetCurSel(int index) {
  QTabBar* t = TabsOf(this);
  if (!t || index < 0 || index >= t->count()) return -1;
  // Read before the change, as the previous selection is the result. An index out of range returns
  // -1 and leaves the selection alone, unlike in the list and combo boxes, where it clears it.
  const int old = t->currentIndex();
  Programmatic(t, [&] { t->setCurrentIndex(index); });
  return old;
}

}  // namespace qwl
