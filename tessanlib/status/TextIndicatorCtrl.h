// CTextIndicatorCtrl: the base of the attitude pages' plain indicators: a static that writes its
// values as lines of text in the bold GUI font on the dialog colour. A feeder on any thread stores
// values under the control's lock and posts WM_REDRAW when they changed; the repaint happens on
// the UI thread.
//
// Thread safety: Changed and the derived classes' value accessors from any thread; the rest on
// the UI thread.
#pragma once

#include "pellard/lock.h"
#include "qwl/static.h"

class CTextIndicatorCtrl : public qwl::Static, public pellard::CMultiThreadObject<pellard::CCriticalSection> {
 public:
  static constexpr qwl::UINT WM_REDRAW = qwl::WM_APP + 2;

  // The lines shown for the values now held.
  virtual pellard::ustring GetText() const = 0;

 protected:
  // DrawText alignment of the lines.
  explicit CTextIndicatorCtrl(qwl::UINT alignment) : m_alignment(alignment) {}
  // The values changed: repaint (posted, so any thread may call it).
  void Changed() const;

  void OnPaint();
  qwl::LRESULT OnRedraw(qwl::WPARAM, qwl::LPARAM);
  QWL_DECLARE_MESSAGE_MAP()

 private:
  qwl::UINT m_alignment;
};
