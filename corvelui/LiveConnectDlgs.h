// The connect dialogs that exist now: each inserts itself when built and erases itself when
// destroyed. Every operation takes the set's lock for its duration.
//
// Thread safety: any thread.
#pragma once

#include <pellard/lock.h>

#include <set>

class CConnectDlg;

class CLiveConnectDlgs : public pellard::CMultiThreadObject<pellard::CCriticalSection> {
 public:
  void Insert(const CConnectDlg* dialog);
  void Erase(const CConnectDlg* dialog);
  bool Contains(const CConnectDlg* dialog) const;
  std::size_t Count() const;

 private:
  std::set<const CConnectDlg*> m_dialogs;
};
