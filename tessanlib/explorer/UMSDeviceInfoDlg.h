// CUMSDeviceInfoDlg: "UMS Device Info", the USB stick's hardware and file system as name and
// value rows, read once on the dialog's worker and shown as they arrive. A value the receiver
// refuses leaves its row out; any other failure is reported and closes the dialog with IDCANCEL.
//
// The worker's mate takes the dialog's stop event, so closing abandons a query in flight (and
// shows nothing).
//
// Thread safety: UI thread, but BackgroundTask on the dialog's worker; the rows waiting to be
// shown and the pending error are under the dialog's lock.
#pragma once

#include <cstdint>
#include <deque>

#include "quilmet/ResizableWnd.h"
#include "qwl/draw.h"
#include "qwl/listctrl.h"
#include "tessanlib/TessanDialog.h"

class CUMSDeviceInfoDlg : public CTessanDialog {
 public:
  static constexpr qwl::UINT WM_ROWS_MESSAGE = qwl::WM_APP + 2;
  enum ERowsCode : qwl::WPARAM { ROWS_WAITING = 0, ROWS_FAILED = 1, ROWS_DONE = 2 };

  CUMSDeviceInfoDlg(ReceiverPtr receiver, qwl::Window* parent);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::DWORD BackgroundTask() override;

  // A memory row from the receiver's kilobytes K, with M = K / 1024 (whole): "GB" (K / 1024²)
  // when M > 1024, else "MB" (K / 1024) when K > 1024, else "KB" (K); three decimals.
  struct MEMORY_TEXT {
    pellard::ustring unit;
    pellard::ustring value;
  };
  static MEMORY_TEXT FormatMemory(std::int64_t kilobytes);

  qwl::ListCtrl& List() { return m_List; }

  QWL_DECLARE_MESSAGE_MAP()

 private:
  struct ROW {
    pellard::ustring name;
    pellard::ustring value;
  };
  qwl::LRESULT OnRowsMessage(qwl::WPARAM wParam, qwl::LPARAM lParam);

  pellard::CImageList m_ImageList;
  std::deque<ROW> m_Rows;  // under the dialog's lock
  quilmet::CMFCBase<qwl::ListCtrl> m_List;
};
