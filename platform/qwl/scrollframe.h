// The frame that lets a child window scroll when its parent gives it less room than its controls
// need. A window smaller than it was made is first squeezed into the room by its layout, as small
// screens' windows are made to be; where that leaves a control outside the window or its text cut
// (a check box or radio button narrower than its mark and text, a wrapping label shorter than its
// lines), the window keeps the size it was made at and scrolls, a scroll bar on each side where it
// does not fit. Otherwise it fills the frame exactly and the frame shows nothing of its own, so it
// looks as it would without one. The frame takes the window's place in its parent (its geometry, its
// visibility, its stacking). Keyboard focus moving to a control out of view scrolls it into view.
//
// The frame is no window of the layer: the window's parent and children stay what they were, and
// Window::GetPlacedWidget names the frame as the widget that holds the window's place.
//
// Thread safety: UI thread only.
#pragma once

#include <QScrollArea>

namespace qwl {

class ScrollFrame final : public QScrollArea {
  Q_OBJECT
 public:
  // Puts content (a child widget, at the size it must keep at least, its controls placed for that
  // size) into a new frame in its place; content's present geometry and explicit visibility become
  // the frame's.
  static ScrollFrame* Hold(QWidget& content);
  // The frame that holds content; null when none does.
  static ScrollFrame* Holding(const QWidget* content);
  ~ScrollFrame() override;

  // The size the content keeps at least.
  QSize Least() const { return m_least; }
  // Shows the bars the content needs at the frame's present size and sizes the content to the
  // room left; also while the frame is hidden, whose resize Qt defers until it is shown.
  void Fit();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  ScrollFrame(QWidget& content, QWidget* parent);
  // Scrolls so that focus, a widget within the content, is in view.
  void Reveal(const QWidget& focus);

  // The width of a scroll bar.
  int BarExtent() const;
  // Resizes content and lets its layout run at once, also while it is hidden.
  static void Resize(QWidget& content, QSize size);
  // Whether a shown control of content leaves it or shows its text cut.
  static bool Squeezed(const QWidget& content);

  QSize m_least;
  QMetaObject::Connection m_focus;
  QMetaObject::Connection m_gone;
};

}  // namespace qwl
