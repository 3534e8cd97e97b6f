#include "tessanlib/receiver/PowerOnCaptureToolTip.h"

#include <QPainter>

#include "pellard/ustring.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/receiver/UpdateFirmwareResources.h"

bool CPowerOnCaptureToolTip::DrawContent(QPainter& dc, qwl::SIZE& size) {
  qwl::Window* owner = GetParent();
  if (!owner) return false;
  qwl::RECT client{};
  owner->GetClientRect(&client);
  tessanlib::firmware::EnsureUpdateFirmwareResources();
  const QString text =
      QString::fromStdWString(g_TessanLibApp.XLoadString(tessanlib::firmware::IDS_FW_POWER_CYCLE));
  const QRect fit = dc.boundingRect(QRect(0, 0, client.right - client.left - 2, client.bottom - client.top),
                                    Qt::TextWordWrap, text);
  dc.drawText(fit, Qt::TextWordWrap, text);
  size = {fit.width(), fit.height()};
  return true;
}
