// CReceiverInfoDlg: the live list of what the connected receiver tells about itself (identity,
// boards, operating system, cores, memory, storage, power, clocks), read again every second, with
// a diagnostics report saved to a file and the rows copied to the clipboard.
//
// The worker (CReceiverInfoWorker on the base's background task) hands rows over through a queue
// guarded by the window's lock and WM_RECEIVER_INFO_NOTICE (posted once while one waits); the list shows them as
// CReceiverInfoRows says. The base's stop event is the worker's cancel event, so a close never
// waits for a slow reply. "Save to File" is enabled once the first pass has ended; it reads the
// diagnostics on a worker of its own under a tip that Cancel ends (no file is left), and writes
// the file whole or not at all. A worker error is shown once and freezes the list; a receiver
// error disables "Save to File". Registry below "private\CReceiverInfoDlg": "InfoPath" (the last
// report) and "ClipboardIncludeHeader".
//
// Thread safety: UI thread, but BackgroundTask and the sink, which run on the worker.
#pragma once

#include <qwl/button.h>

#include <deque>

#include "quilmet/ListCtrlEx2.h"
#include "tessanlib/TessanDialog.h"
#include "tessanlib/receiver/ReceiverInfoImageList.h"
#include "tessanlib/receiver/ReceiverInfoRows.h"
#include "tessanlib/receiver/ReceiverInfoTable.h"
#include "tessanlib/receiver/ReceiverInfoWorker.h"

class CReceiverInfoDlg : public CTessanDialog, private IReceiverInfoSink {
 public:
  using Item = CReceiverInfoItem;
  using ItemDefinition = CReceiverInfoItemDefinition;

  static constexpr qwl::UINT WM_RECEIVER_INFO_NOTICE = qwl::WM_APP + 2;
  // NOTICE_ROWS waits at most once in the window's queue and brings every row queued by then: a
  // pass of a hundred rows must not put a hundred notices before the other windows' posted work.
  enum ENotice : qwl::WPARAM { NOTICE_ROWS = 1, NOTICE_FIRST_PASS = 3, NOTICE_FAILED = 4 };
  // Where a failed save is reported.
  static constexpr int kSaveErrorLine = 1451;

  CReceiverInfoDlg(ReceiverPtr receiver, qwl::Window* parent);
  ~CReceiverInfoDlg() override;

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::DWORD BackgroundTask() override;
  void OnReceiverError(const pellard::CStdException& e) override;

  quilmet::CListCtrlExStd& GetList() { return m_list; }

 protected:
  qwl::LRESULT OnItemsNotice(qwl::WPARAM wParam, qwl::LPARAM lParam);
  void OnSaveToFile();
  void OnCopyAllItems();
  void OnCopySelectedItems();
  void OnUpdateCopySelectedItems(qwl::CCmdUI* ui);
  void OnIncludeHeader();
  void OnUpdateIncludeHeader(qwl::CCmdUI* ui);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  struct Queued {
    Item item;
    bool added;
  };

  void PostItem(const Item& item, bool added) override;
  void SetFileName(const pellard::ustring& name) override;
  void PassDone(unsigned pass) override;
  void Failed(const pellard::CStdException& error) override;

  void Refresh();

  pellard::ustring m_strRegKey;
  CReceiverInfoImageList m_imageList;
  std::deque<Queued> m_queue;  // guarded by the window's lock
  CReceiverInfoRows m_rows;
  pellard::ustring m_strFileName;  // guarded by the window's lock
  bool m_bIncludeHeader = true;
  bool m_bReceiverError = false;  // a receiver error keeps "Save to File" disabled
  quilmet::CListCtrlExStd m_list{true};
  qwl::Button m_btnSave;
};
