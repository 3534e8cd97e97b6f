// CIPv4Dlg: edits a network endpoint the caller owns, a host (an IPv4 address or a domain name)
// and a TCP port, written back only on OK. "Validate" looks for the TCP service from the handheld:
// the name is resolved and a connection opened on a worker, each step bounded (kStepTimeoutMs),
// while the dialog stays responsive; the button turns into Cancel meanwhile and a tip says what
// runs. A cancelled test, like Cancel of the dialog, changes nothing.
//
// Thread safety: UI thread; the worker only posts its result to the dialog.
#pragma once

#include <qwl/task.h>

#include <cstdint>

#include <pellard/net.h>

#include "pellard/ustring.h"
#include "quilmet/ResizableDialog.h"
#include "quilmet/SipEdit.h"

class CIPv4Dlg : public quilmet::CResizableDialog {
 public:
  static constexpr std::uint32_t kStepTimeoutMs = 10000;
  static constexpr qwl::UINT WM_VALIDATED = qwl::WM_APP + 1;
  // What the test found.
  enum EValidation : unsigned { VALID_REACHED, VALID_NOT_RESOLVED, VALID_NOT_REACHED, VALID_CANCELLED };

  CIPv4Dlg(qwl::Window* parent, const pellard::ustring& caption, pellard::ustring& host, std::uint16_t& port);
  ~CIPv4Dlg() override;

  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  void OnValidate();
  bool IsValidating() const { return m_validation.IsRunning(); }

  // The name lookup of every test (empty: the system resolver); a test's resolver.
  static void SetHostLookup(pellard::HostLookup lookup);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  qwl::LRESULT OnValidated(qwl::WPARAM result, qwl::LPARAM);
  void ShowValidating(bool running);
  void StopValidation();

  pellard::ustring m_caption;
  pellard::ustring& m_host;
  std::uint16_t& m_port;
  quilmet::CSipEdit m_edHost;
  quilmet::CSipEdit m_edPort;
  pellard::ustring m_hostText;
  unsigned m_portValue = 0;
  qwl::BackgroundTask m_validation;
};
