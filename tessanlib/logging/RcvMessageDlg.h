// CRcvMessageDlg: edits one receiver message's schedule in memory: period, phase, count and the
// eight flags, with the name and its description shown read-only. The message changes only on
// OK, and then always with the flag bits above 7 cleared.
//
// Thread safety: UI thread only.
#pragma once

#include <array>

#include "quilmet/SipEdit.h"
#include "rcvlib/zqv/schedule.h"
#include "tessanlib/TessanDialog.h"
#include "tessanlib/logging/MessageRows.h"

class CRcvMessageDlg : public CTessanDialog {
 public:
  CRcvMessageDlg(ReceiverPtr receiver, qwl::Window* parent, corvel::zqv::MSG& message);

  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

 private:
  corvel::zqv::MSG& m_message;
  pellard::ustring m_name;
  std::array<quilmet::CSipEdit, 4> m_edits;
  pellard::ustring m_title;
  tessanlib::logging::ScheduleFields m_fields;
};
