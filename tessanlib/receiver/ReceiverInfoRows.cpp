#include "tessanlib/receiver/ReceiverInfoRows.h"

std::size_t CReceiverInfoRows::Add(const CReceiverInfoItem& item) {
  if (item.icon == tessanlib::info::ICON_NONE) {
    m_blankRowPending = true;
    m_pendingHeadings.clear();
    return 0;
  }
  if (item.value.empty()) {
    if (!m_pendingHeadings.empty() && m_pendingHeadings.back().icon != item.icon) m_pendingHeadings.clear();
    while (!m_pendingHeadings.empty() && m_pendingHeadings.back().level >= item.level) m_pendingHeadings.pop_back();
    m_pendingHeadings.push_back(item);
    return 0;
  }
  const std::size_t before = m_shown.size();
  if (m_blankRowPending) {
    m_shown.push_back(CReceiverInfoItem{kBlankId, tessanlib::info::ICON_NONE, 0, {}, {}});
    m_blankRowPending = false;
  }
  for (CReceiverInfoItem& heading : m_pendingHeadings) m_shown.push_back(std::move(heading));
  m_pendingHeadings.clear();
  m_shown.push_back(item);
  return m_shown.size() - before;
}

int CReceiverInfoRows::Update(const CReceiverInfoItem& item) {
  if (item.icon == tessanlib::info::ICON_NONE) return -1;
  for (std::size_t i = 0; i < m_shown.size(); ++i) {
    if (m_shown[i].id != item.id) continue;
    m_shown[i].name = item.name;
    m_shown[i].value = item.value;
    return static_cast<int>(i);
  }
  return -1;
}

void CReceiverInfoRows::Clear() {
  m_shown.clear();
  m_pendingHeadings.clear();
  m_blankRowPending = false;
}
