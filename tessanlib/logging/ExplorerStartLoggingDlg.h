// CExplorerStartLoggingDlg: "Start Logging" for one receiver log: a file the receiver names or a
// typed name, and the message set's own schedule, the log's default period or a typed period. OK
// refuses an empty or inadmissible name and a period faster than the receiver measures or
// positions; on OK the name (empty for a generated one) and the period (0 the set's schedule, -1
// the log's default, else seconds) go to the caller.
//
// Thread safety: UI thread only; the period check waits on the receiver.
#pragma once

#include "quilmet/ResizableWnd.h"
#include "rcvlib/zqv/enums.h"
#include "tessanlib/TessanDialog.h"

class CExplorerStartLoggingDlg : public CTessanDialog {
 public:
  static constexpr int kMaxNameLength = 32;
  static constexpr double kMinPeriod = 0.01;
  static constexpr double kMaxPeriod = 86400.0;

  CExplorerStartLoggingDlg(ReceiverPtr receiver, qwl::Window* parent, corvel::zqv::EDev port, pellard::ustring setPath,
                           pellard::ustring& name, double& period);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnChoice();
  // Shows the error, puts the focus on the edit and keeps the dialog open.
  void Refuse(qwl::UINT text, int edit);

  corvel::zqv::EDev m_port;
  pellard::ustring m_setPath;
  pellard::ustring& m_nameOut;
  double& m_periodOut;
  pellard::ustring m_log;
  pellard::ustring m_name;
  int m_nameChoice = 0;
  int m_periodChoice = 0;
  double m_period = 1.0;
};
