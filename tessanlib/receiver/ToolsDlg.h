// CToolsDlg: the receiver's maintenance commands, one button each.
//
// Reset Receiver, Factory Reset, Reset Parameters, Power Off and Sleep ask first (each its own
// question), then send their command under the wait cursor and end the dialog with 4: the
// receiver resets or goes away, so the caller connects again; a command that times out ends with 4
// too, since such a receiver does not answer. A receiver that lacks the command ("wrong 1st
// parameter") gets "The connected receiver does not support the selected command." and the
// dialog stays; any other error is reported (source ToolsDlg) and ends it with IDCANCEL. Reset
// RTK and Reset Kelda run at once and leave the dialog open: an information box on success, the
// error report (any error, a time-out too) otherwise. Each command uses a mate of its own.
//
// Thread safety: UI thread; the dialog starts no background task.
#pragma once

#include "tessanlib/TessanDialog.h"
#include "tessanlib/receiver/ToolsDlgResources.h"

class CToolsDlg : public CTessanDialog {
 public:
  CToolsDlg(ReceiverPtr receiver, qwl::Window* parent);

  qwl::BOOL OnInitDialog() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnButton(qwl::UINT id);
  void RunConfirmedCommand(const tessanlib::ToolButton& button);
  void RunUnconfirmedCommand(const tessanlib::ToolButton& button);
};
