#include "qwl/scrollframe.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

#include "qwl/draw.h"

namespace qwl {

namespace {
// The room kept between a control scrolled into view and the frame's edge, so its own frame and
// focus mark show whole.
constexpr int kRevealMargin = 3;
// What a wrapping label may lack of its last line's height before the squeeze counts as cutting
// it: its descenders, as the handheld's pages are made (a whole line more is a line lost).
constexpr int kLineSlack = 4;
}  // namespace

ScrollFrame::ScrollFrame(QWidget& content, QWidget* parent) : QScrollArea(parent), m_least(content.size()) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
  verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(false);
  m_focus = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && widget() && widget()->isAncestorOf(now)) Reveal(*now);
  });
}

ScrollFrame::~ScrollFrame() {
  // What follows runs while the frame's widgets go and moves the focus: the frame is no longer
  // one to scroll or to end.
  disconnect(m_focus);
  disconnect(m_gone);
}

ScrollFrame* ScrollFrame::Hold(QWidget& content) {
  if (ScrollFrame* held = Holding(&content)) return held;
  QWidget* parent = content.parentWidget();
  const QRect place = content.geometry();
  const bool shown = !content.isHidden();
  auto* frame = new ScrollFrame(content, parent);
  // The frame goes where the content was in its parent's stacking.
  frame->stackUnder(&content);
  frame->setGeometry(place);
  frame->setWidget(&content);  // shows the content within the frame
  content.installEventFilter(frame);
  frame->setVisible(shown);
  if (!shown) content.hide();
  frame->Fit();
  // The window goes with its widget; the frame, left empty, goes from sight at once as well.
  frame->m_gone = connect(&content, &QObject::destroyed, frame, [frame] {
    frame->hide();
    frame->deleteLater();
  });
  return frame;
}

ScrollFrame* ScrollFrame::Holding(const QWidget* content) {
  if (!content || !content->parentWidget()) return nullptr;
  auto* frame = qobject_cast<ScrollFrame*>(content->parentWidget()->parentWidget());
  return frame && frame->widget() == content ? frame : nullptr;
}

void ScrollFrame::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
  Fit();
}

bool ScrollFrame::eventFilter(QObject* watched, QEvent* e) {
  if (watched == widget()) {
    // The content is shown and hidden by its window as before: the frame follows.
    if (e->type() == QEvent::ShowToParent) show();
    if (e->type() == QEvent::HideToParent) hide();
  }
  return QScrollArea::eventFilter(watched, e);
}

void ScrollFrame::Fit() {
  QWidget* content = widget();
  if (!content) return;
  const QSize room = size();
  // First the window as its layout squeezes it into the room, the way it was made to be shown on
  // a small screen; where that leaves a control outside the window or its text cut, the window
  // keeps its whole size and scrolls. A bar on one side narrows the room on the other, which may
  // then need its own bar.
  bool across = false, down = false;
  if (m_least.width() > room.width() || m_least.height() > room.height()) {
    Resize(*content, room);
    if (Squeezed(*content)) {
      for (int pass = 0; pass < 2; ++pass) {
        down = m_least.height() > room.height() - (across ? BarExtent() : 0);
        across = m_least.width() > room.width() - (down ? BarExtent() : 0);
      }
    }
  }
  setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(down ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  const QSize view(room.width() - (down ? BarExtent() : 0), room.height() - (across ? BarExtent() : 0));
  Resize(*content, across || down ? view.expandedTo(m_least) : view);
}

int ScrollFrame::BarExtent() const {
  return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void ScrollFrame::Resize(QWidget& content, QSize size) {
  if (content.size() == size) return;
  const QSize old = content.size();
  content.resize(size);
  // A hidden window gets its resize only when shown; the squeeze is judged now, so its layout
  // runs now (the one at its showing then finds nothing to move).
  if (!content.isVisible()) {
    QResizeEvent e(size, old);
    QCoreApplication::sendEvent(&content, &e);
  }
}

bool ScrollFrame::Squeezed(const QWidget& content) {
  const QRect room = content.rect();
  for (QObject* child : content.children()) {
    auto* control = qobject_cast<QWidget*>(child);
    if (!control || control->isWindow() || control->isHidden() || control->size().isEmpty()) continue;
    if (!room.contains(control->geometry())) return true;
    // A check box or radio button as wide as its mark and its text; a wrapping label as tall as
    // its lines.
    if (MarkAndTextWidth(*control) > control->width() + 1) return true;
    if (auto* label = qobject_cast<QLabel*>(control); label && label->wordWrap() && !label->text().isEmpty() &&
                                                      label->heightForWidth(label->width()) > label->height() + kLineSlack)
      return true;
  }
  return false;
}

void ScrollFrame::Reveal(const QWidget& focus) {
  QWidget* content = widget();
  const QRect at(focus.mapTo(content, QPoint(0, 0)), focus.size());
  const QRect seen(-content->pos(), viewport()->size());
  if (seen.contains(at)) return;
  // The least scroll that shows the control; one larger than the view shows its top-left.
  const auto scroll = [](QScrollBar* bar, int low, int high, int seenLow, int seenHigh) {
    if (low < seenLow || high - low > seenHigh - seenLow) {
      bar->setValue(bar->value() - (seenLow - low));
    } else if (high > seenHigh) {
      bar->setValue(bar->value() + (high - seenHigh));
    }
  };
  const QRect wide = at.adjusted(-kRevealMargin, -kRevealMargin, kRevealMargin, kRevealMargin);
  scroll(horizontalScrollBar(), wide.left(), wide.right(), seen.left(), seen.right());
  scroll(verticalScrollBar(), wide.top(), wide.bottom(), seen.top(), seen.bottom());
}

}  // namespace qwl
