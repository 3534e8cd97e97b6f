/*
 * Tracks the dialogs by pointer value alone, in a std::set under the object's lock, so inserting
 * one twice or erasing an absent one changes nothing.
 */
#include "corvelui/LiveConnectDlgs.h"

void CLiveConnectDlgs::Insert(const CConnectDlg* dialog) {
  pellard::CLocker lock(this);
  m_dialogs.insert(dialog);
}

void CLiveConnectDlgs::Erase(const CConnectDlg* dialog) {
  pellard::CLocker lock(this);
  m_dialogs.erase(dialog);
}

bool CLiveConnectDlgs::Contains(const CConnectDlg* dialog) const {
  pellard::CLocker lock(this);
  return m_dialogs.count(dialog) != 0;
}

std::size_t CLiveConnectDlgs::Count() const {
  pellard::CLocker lock(this);
  return m_dialogs.size();
}
