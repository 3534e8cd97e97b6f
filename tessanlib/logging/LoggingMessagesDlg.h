// CLoggingMessagesDlg: "Logging Messages", one of the receiver's message sets ("/msg/<set>") with
// each message's schedule. Every change goes to the receiver at once: add, reschedule one or many,
// delete some or all, rewrite the whole set in a new order, import another set's content, restore
// the set's defaults (after a question). Closing sends nothing.
//
// The set is listed by the window's worker; a rewrite or an import runs there too, and keeps the
// content the set had: when a step fails it writes that content back, and both errors are shown
// (once); the set is then listed again so the user sees what the receiver holds. A failed listing
// is shown once and ends the dialog. The worker checks the stop event between commands and waits
// on the receiver with it, so Refresh and Close never wait for a whole listing; the window's lock
// is never held across a modal editor.
//
// Thread safety: UI thread, except BackgroundTask on the window's worker; the row map, the
// pending request and the errors are guarded by the window's lock.
#pragma once

#include <map>
#include <vector>

#include "pellard/exception.h"
#include "qwl/draw.h"
#include "qwl/listctrl.h"
#include "quilmet/ResizableWnd.h"
#include "rcvlib/zqv/schedule.h"
#include "tessanlib/TessanDialog.h"

namespace corvel {
class CZqvReceiverMate;
}

class CLoggingMessagesDlg : public CTessanDialog {
 public:
  static constexpr qwl::UINT WM_ROW_LISTED = qwl::WM_APP + 2;  // wParam: the row's key, -1 when done
  static constexpr qwl::UINT WM_WORKER_ERROR = qwl::WM_APP + 4;
  static constexpr qwl::UINT WM_CHANGE_FAILED = qwl::WM_APP + 5;

  CLoggingMessagesDlg(ReceiverPtr receiver, qwl::Window* parent, const wchar_t* set,
                      const std::vector<pellard::ustring>& sets);

  qwl::ListCtrl& List() { return m_list; }
  // The rows' messages, top to bottom.
  std::vector<corvel::zqv::MSG> ListedMessages() const;

  qwl::BOOL OnInitDialog() override;
  void OnReceiverError(const pellard::CStdException& e) override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  QWL_DECLARE_MESSAGE_MAP()

 protected:
  qwl::DWORD BackgroundTask() override;
  void OnCustomizeContextMenuPreTranslate(qwl::HMENU menu) override;

 private:
  enum class ERequest { None, Rewrite, Import };

  pellard::ustring SetPath() const;
  pellard::ustring MessagePath(const pellard::ustring& name) const;
  void Refresh();
  // Writes the content over the set; on a failure the old content is written back.
  void Rewrite(corvel::CZqvReceiverMate& mate, const std::vector<corvel::zqv::MSG>& content,
               const std::vector<corvel::zqv::MSG>& old);
  void WriteSet(corvel::CZqvReceiverMate& mate, const std::vector<corvel::zqv::MSG>& content);
  std::vector<corvel::zqv::MSG> ReadSet(corvel::CZqvReceiverMate& mate, const pellard::ustring& path);
  void CheckStop() const;
  void FillRow(int row, const corvel::zqv::MSG& message);
  int KeyOf(int row) const { return static_cast<int>(m_list.GetItemData(row)); }
  bool AskRestore();
  void Report(const pellard::CStdException& e, int line);

  qwl::LRESULT OnRowListed(qwl::WPARAM wParam, qwl::LPARAM lParam);
  qwl::LRESULT OnWorkerError(qwl::WPARAM wParam, qwl::LPARAM lParam);
  qwl::LRESULT OnChangeFailed(qwl::WPARAM wParam, qwl::LPARAM lParam);
  void OnAddNewMessages();
  void OnEditSchedule();
  void OnEditMessageSet();
  void OnDeleteMessages();
  void OnDeleteAllMessages();
  void OnRestoreDefaults();
  void OnImport(qwl::UINT id);
  void OnRefresh();
  void OnUpdateEditSchedule(qwl::CCmdUI* ui);
  void OnUpdateEditMessageSet(qwl::CCmdUI* ui);
  void OnUpdateDeleteMessages(qwl::CCmdUI* ui);
  void OnUpdateDeleteAll(qwl::CCmdUI* ui);
  void OnListActivate(qwl::NMHDR* hdr, qwl::LRESULT* result);

  pellard::CImageList m_images;
  pellard::ustring m_set;
  const std::vector<pellard::ustring>& m_sets;
  ERequest m_request = ERequest::None;
  pellard::ustring m_importFrom;
  std::vector<corvel::zqv::MSG> m_pending;
  std::map<int, corvel::zqv::MSG> m_rows;
  std::vector<pellard::ExceptionPtr> m_changeErrors;
  quilmet::CMFCBase<qwl::ListCtrl> m_list;
};
