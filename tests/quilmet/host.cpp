/*
 * Puts up a popup window for tests and fills it with controls built the way a dialog builds them.
 * The constructor shows the host, Place adds a child control to it and binds the caller's window
 * object, and Grab renders a window's widget to an image. The destructor destroys the host only if
 * it still exists.
 */
#include "host.h"

#include <QDir>

#include "qwl/dialogtemplate.h"

namespace quilmet::testing {

ControlHost::ControlHost(int width, int height) {
  auto* w = new qwl::WindowWidget;
  w->resize(width, height);
  m_host.Attach(w, 0, qwl::WS_POPUP | qwl::WS_VISIBLE);
  w->show();
}

ControlHost::~ControlHost() {
  if (m_host.IsWindow()) m_host.DestroyWindow();
}

void ControlHost::Place(qwl::Window& obj, const wchar_t* className, qwl::DWORD style, const qwl::RECT& rect,
                        int id, std::wstring_view text) {
  // The 0, 0, 1, 1 box is a placeholder, since setGeometry below sets the real pixel rectangle.
  const qwl::ControlTemplate t = qwl::tmpl::Control(text, id, className, qwl::tmpl::kChild | style, 0, 0, 1, 1);
  QWidget* w = qwl::CreateStandardControlWidget(t, widget());
  // A failed ASSERT leaves Place only; the calling test runs on with obj not attached.
  ASSERT_NE(w, nullptr);
  w->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  w->show();
  ASSERT_TRUE(obj.Attach(w, id, t.style));
  if (!text.empty()) obj.SetWindowText(text);
}

QImage ControlHost::Grab(const qwl::Window& w, const QString& name) {
  QImage img = w.GetWidget()->grab().toImage();
  const QString folder = qEnvironmentVariable("QWL_SCREENSHOT_DIR");
  if (!name.isEmpty() && !folder.isEmpty()) {
    QDir().mkpath(folder);
    img.save(folder + QStringLiteral("/quilmet_") + name + QStringLiteral(".png"));
  }
  return img;
}

}  // namespace quilmet::testing
