#include "ferrox/ConnectionToolTip.h"

#include <qwl/draw.h>
#include <qwl/screen.h>

#include <pellard/stringtable.h>

#include <QPainter>
#include <algorithm>

#include "ferrox/FerroxResources.h"

void CConnectionToolTip::SetContent(std::shared_ptr<const corvel::IPortAddr> address, pellard::ustring receiverPort) {
  m_address = std::move(address);
  m_receiverPort = std::move(receiverPort);
}

std::vector<pellard::ustring> CConnectionToolTip::Lines() const {
  std::vector<pellard::ustring> lines;
  if (!m_address) return lines;
  lines.push_back(m_address->GetPhysicalName());
  if (pellard::ustring friendly = m_address->GetFriendlyName(); !friendly.empty()) lines.push_back(friendly);
  if (!m_receiverPort.empty()) {
    const qwl::ResourceModule* module = ferrox::EnsureFerroxResources();
    const pellard::ustring format = module->XLoadString(ferrox::IDS_RECEIVER_PORT);
    if (!format.empty()) lines.push_back(pellard::ustring::format(format, m_receiverPort));
  }
  return lines;
}

bool CConnectionToolTip::DrawContent(QPainter& dc, qwl::SIZE& size) {
  dc.save();
  dc.setFont(pellard::GetGUIFonts().GetNormalFont());
  const qwl::CRect work(0, 0, pellard::GetSystemMetrics(qwl::SM_CXFULLSCREEN), pellard::GetSystemMetrics(qwl::SM_CYFULLSCREEN));
  size = {0, 0};
  for (const pellard::ustring& line : Lines()) {
    qwl::CRect r(work.left, work.top + size.cy, work.right, work.bottom);
    qwl::DrawTextWin(dc, line, r, qwl::DT_CALCRECT);
    qwl::DrawTextWin(dc, line, r, 0);
    size.cx = std::max(size.cx, static_cast<int>(r.Width()));
    size.cy += r.Height();
  }
  dc.restore();
  return true;
}
