#include "tessanlib/status/BufferedPaint.h"

#include <QImage>
#include <QPainter>

namespace tessanlib::status {

bool PaintBuffered(qwl::Window& window, const std::function<bool(QPainter&, qwl::SIZE)>& render) {
  qwl::CPaintDC paint(&window);
  if (!paint.IsValid()) return false;
  qwl::RECT client{};
  window.GetClientRect(&client);
  const qwl::SIZE size{client.right - client.left, client.bottom - client.top};
  if (size.cx <= 0 || size.cy <= 0) return false;
  QImage buffer(size.cx, size.cy, QImage::Format_RGB32);
  if (buffer.isNull()) return false;
  {
    QPainter mem(&buffer);
    if (!render(mem, size)) return false;
  }
  paint->drawImage(0, 0, buffer);
  return true;
}

}  // namespace tessanlib::status
