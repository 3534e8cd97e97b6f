#include "corvelui/DetectAnimateCtrl.h"

#include <qwl/window.h>

#include <QPainter>
#include <QPixmap>
#include <map>

#include "corvelui/CorvelUIApp.h"
#include "corvelui/ImageLib.h"

QWL_BEGIN_MESSAGE_MAP(CDetectAnimateCtrl, qwl::Static)
m.Message(qwl::WM_PAINT, &CDetectAnimateCtrl::OnPaint);
m.OnTimer(&CDetectAnimateCtrl::OnTimer);
m.Message(qwl::WM_DESTROY, &CDetectAnimateCtrl::OnDestroy);
QWL_END_MESSAGE_MAP()

CDetectAnimateCtrl::CDetectAnimateCtrl() {
  if (!g_Mossbank.IsLoaded()) return;
  std::map<unsigned, int> indices;
  m_frames.Create(indices, pellard::CImageList::kPolicyBestSize, kFrameSize, kFrameSize,
                  qwl::ILC_COLOR32 | qwl::ILC_MASK, g_Mossbank.GetHandle(), 108, 109, 110,
                  111, 112, 113, 114, 115, 0);
}

void CDetectAnimateCtrl::PreSubclassWindow() {
  qwl::Static::PreSubclassWindow();
  m_nTimer = SetTimer(kTimerId, kTickMs);
}

void CDetectAnimateCtrl::OnTimer(std::uintptr_t id) {
  if (m_nTimer != 0 && id == m_nTimer) {
    ++m_nTicks;
    Invalidate(qwl::FALSE);
  }
  Default();
}

void CDetectAnimateCtrl::OnDestroy() {
  if (m_nTimer != 0) KillTimer(m_nTimer);
  m_nTimer = 0;
  Default();
}

void CDetectAnimateCtrl::OnPaint() {
  qwl::CPaintDC paint(this);
  if (!paint.IsValid() || m_frames.GetImageCount() == 0) return;
  const qwl::SIZE image = m_frames.GetImageSize();
  const qwl::CRect client = FitClientArea(*this, image);
  // One copy of a finished picture: the frames never flicker.
  QPixmap buffer(std::max(1, client.Width()), std::max(1, client.Height()));
  if (buffer.isNull()) return;
  buffer.fill(qwl::ToQColor(qwl::GetDlgSysColor(qwl::COLOR_BTNFACE)));
  {
    QPainter mem(&buffer);
    m_nPainted = m_nTicks % m_frames.GetImageCount();
    m_frames.Draw(mem, m_nPainted, {0, 0}, qwl::ILD_TRANSPARENT);
  }
  paint->drawPixmap(0, 0, buffer);
}
