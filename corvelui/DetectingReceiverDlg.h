// CDetectingReceiverDlg: runs the receiver detector on an open handheld port (port form) or
// behind a port of a connected receiver (receiver form) and shows the baud rate under test.
// The receiver form looks behind the serial ports A-D and modem A only; any other port value
// reaches the detector as an empty path.
//
// Errors: pellard::CWinException 87 from the constructors for an empty port or receiver.
//
// Thread safety: UI thread only.
#pragma once

#include "corvel/IPort.h"
#include "corvel/IReceiver.h"
#include "corvel/IReceiverDetector.h"
#include "corvelui/DetectingDeviceDlg.h"
#include "rcvlib/zqv/tables.h"

class CDetectingReceiverDlg : public CDetectingDeviceDlg {
 public:
  CDetectingReceiverDlg(qwl::Window* pParent, const AuxConnectionInfo* info, std::shared_ptr<corvel::IPort> port,
                        DescriptionPtr* result);
  CDetectingReceiverDlg(qwl::Window* pParent, const AuxConnectionInfo* info,
                        std::shared_ptr<corvel::IReceiver> receiver, corvel::zqv::EDev receiverPort,
                        DescriptionPtr* result);

 protected:
  pellard::ustring GetTitle() const override;
  qwl::UINT GetNoticeMessage() const override;
  Detector MakeDetector() override;
  void ShowProgress(const corvel::IDeviceDescription& description) override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
};
