// CModemSettingsXchgDlg: reads a modem's whole parameter set, or writes one, on a worker while a
// small window shows the progress and offers Cancel.
//
// DoModal returns IDOK when the exchange completed, IDCANCEL when it was cancelled (nothing shown),
// failed (the error is reported once) or could not start, and 3 when it failed because the modem
// no longer answers (reported once too): the caller then ends the connection without saying so
// again. After a completed read the caller's set
// pointer holds the set read; otherwise it is left as it was. The worker uses only an exchange
// state it co-owns with the dialog (the modem, the set, the outcome) and posts to the dialog's
// handle; the UI thread takes the outcome over once the post arrives, and the window is destroyed
// only after the worker has been joined (Cancel ends a blocked exchange at once).
//
// Thread safety: UI thread only; the worker touches the exchange state only.
#pragma once

#include <cstdint>
#include <memory>

#include <pellard/exception.h>
#include <qwl/progress.h>
#include <qwl/static.h>
#include <qwl/task.h>

#include "corvel/IModem.h"
#include "corvel/INotice.h"
#include "corvel/IPropertySet.h"
#include "quilmet/ResizableDialog.h"

class CModemSettingsXchgDlg : public quilmet::CResizableDialog {
 public:
  CModemSettingsXchgDlg(qwl::Window* parent, std::shared_ptr<corvel::IModem>* ppModem,
                        std::shared_ptr<corvel::IPropertySet>* ppParameters, bool write);
  ~CModemSettingsXchgDlg() override;

  qwl::INT_PTR DoModal() override;
  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  void OnCancel() override;
  void OnDestroy();

  qwl::LRESULT OnProgress(qwl::WPARAM, qwl::LPARAM);
  qwl::LRESULT OnDone(qwl::WPARAM, qwl::LPARAM);
  qwl::LRESULT OnError(qwl::WPARAM, qwl::LPARAM);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  struct Exchange;
  static std::uint32_t ThreadProc(Exchange& exchange, pellard::CEvent& stop);
  void StopWorker();
  void Report(const pellard::CStdException& error, int line);

  std::shared_ptr<corvel::IModem>* m_ppModem;
  std::shared_ptr<corvel::IPropertySet>* m_ppParameters;
  bool m_bWrite;
  std::shared_ptr<corvel::IModem> m_modem;           // held for the whole exchange
  std::shared_ptr<corvel::INoticeMsg> m_pNotice;
  std::shared_ptr<Exchange> m_exchange;
  qwl::BackgroundTask m_task;
  bool m_bCompleted = false;
  bool m_bCancelIssued = false;
  qwl::Static m_stText;
  qwl::ProgressCtrl m_progress;
};
