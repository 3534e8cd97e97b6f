// CNtrip_Client_SelectMountpointDlg: the "Source Table" dialog: the receiver fetches the source
// table of the caster the client page names and the user picks a stream; the stream's format
// also sets the sheet's input mode. To let the receiver ask a caster that is only entered on the
// page, the worker switches the receiver's NTRIP off, writes the page's caster connection where it
// differs, reads the table, and writes back what it read (then the mode).
//
// Closing the dialog cancels a read in flight; the worker then writes the receiver's values back
// on a mate of its own that nothing cancels, each command bounded by kRestoreTimeoutMs, and gives
// up the rest once one goes unanswered. The closing dialog waits for that under the wait cursor
// while it repaints, bounded by the commands the restore may send, and a restore that fails is
// reported once the dialog is gone. A firmware read that fails while a stream is picked is
// reported and leaves the input mode as it was.
//
// Thread safety: UI thread, but the fetch on the dialog's worker: it uses only a state it co-owns
// with the dialog (the receiver, the connection, and under the state's lock the table text, the
// error and the restore's outcome), written before it posts to the dialog's handle.
#pragma once

#include <qwl/listctrl.h>

#include <cstdint>
#include <memory>

#include "pellard/ustring.h"
#include "rcvlib/zqv/enums.h"
#include "tessanlib/TessanDialog.h"

// The caster connection the client page hands over.
struct NTRIP_CASTER_CONNECTION {
  pellard::ustring address;
  std::uint16_t port = 0;
  pellard::ustring proxyAddress;
  std::uint16_t proxyPort = 0;
};

class CNtrip_Client_SelectMountpointDlg : public CTessanDialog {
 public:
  static constexpr qwl::UINT WM_TABLE_READ = qwl::WM_APP + 2;
  // The worker's failure (apart from the base's receiver errors, which keep their own message).
  static constexpr qwl::UINT WM_TABLE_FAILED = qwl::WM_APP + 5;
  static constexpr std::uint32_t kRestoreTimeoutMs = 10000;
  // The connection's four values and the mode.
  static constexpr std::uint32_t kRestoreCommands = 5;
  // A closing dialog's wait for its worker: the command cancelled, then the restore.
  static constexpr std::uint32_t kCloseBoundMs = (kRestoreCommands + 1) * kRestoreTimeoutMs;

  CNtrip_Client_SelectMountpointDlg(ReceiverPtr receiver, qwl::Window* parent,
                                    const NTRIP_CASTER_CONNECTION& connection, pellard::ustring* mountpoint,
                                    corvel::zqv::IMode::EIMode* inputMode);

  qwl::INT_PTR DoModal() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void StartBackgroundTask() override;
  void StopBackgroundTask() override;

  qwl::ListCtrl& List() { return m_List; }
  // The table's stream records appended to the list as rows, the columns sized to fit.
  static void FillList(qwl::ListCtrl& list, std::wstring_view table);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  struct Fetch;
  static std::uint32_t FetchTable(Fetch& fetch, pellard::CEvent& stop);
  void UpdateOk();
  void OnItemChanged(qwl::NMHDR* nmhdr, qwl::LRESULT* result);
  void OnItemActivate(qwl::NMHDR* nmhdr, qwl::LRESULT* result);
  qwl::LRESULT OnTableRead(qwl::WPARAM wParam, qwl::LPARAM lParam);
  qwl::LRESULT OnTableFailed(qwl::WPARAM wParam, qwl::LPARAM lParam);
  int ChosenRow() const;

  NTRIP_CASTER_CONNECTION m_Connection;
  pellard::ustring* m_pMountpoint;
  corvel::zqv::IMode::EIMode* m_pInputMode;
  std::shared_ptr<Fetch> m_fetch;
  qwl::ListCtrl m_List;
};
