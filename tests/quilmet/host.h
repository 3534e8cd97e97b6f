// A top-level surface that hosts the controls under test, built from templates as a dialog would,
// and the fixed-width measure of the pure placement rules.
//
// Thread safety: UI thread only.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "qwl/draw.h"
#include "qwl/harness/services.h"
#include "qwl/window.h"

namespace quilmet::testing {

// Every character is `width` pixels wide; lines are `height` high.
inline qwl::TextMeasure FixedMeasure(int width = 10, int height = 16) {
  return qwl::TextMeasure{[width](std::wstring_view s) { return static_cast<int>(s.size()) * width; }, height};
}

class ControlHost {
 public:
  explicit ControlHost(int width = 240, int height = 200);
  ~ControlHost();
  // Makes the template control of className at rect (pixels) and lets obj take it over.
  void Place(qwl::Window& obj, const wchar_t* className, qwl::DWORD style, const qwl::RECT& rect, int id,
             std::wstring_view text = {});
  qwl::Window& window() { return m_host; }
  QWidget* widget() const { return m_host.GetWidget(); }
  // What the widget shows now; saved as name.png when QWL_SCREENSHOT_DIR is set.
  static QImage Grab(const qwl::Window& w, const QString& name = {});

 private:
  qwl::Window m_host;
};

}  // namespace quilmet::testing
