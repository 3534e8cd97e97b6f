// CDetectingModemDlg: runs the modem detector on an open handheld port (external modem) or behind
// a port of a connected receiver (internal modem), for a primary modem or, given one, its
// secondary. Progress: the baud rate under test on a serial handheld port; behind a receiver, the
// receiver's serial port A-D and its rate (nothing for other receiver ports).
//
// Thread safety: UI thread only.
#pragma once

#include "corvel/IModem.h"
#include "corvel/IModemDetector.h"
#include "corvel/IPort.h"
#include "corvel/IReceiver.h"
#include "corvelui/DetectingDeviceDlg.h"
#include "rcvlib/zqv/tables.h"

class CDetectingModemDlg : public CDetectingDeviceDlg {
 public:
  // External: on port. Internal: behind receiverPort of receiver.
  CDetectingModemDlg(qwl::Window* pParent, const AuxConnectionInfo* info, std::shared_ptr<corvel::IPort> port,
                     std::shared_ptr<const corvel::IModem> primary, DescriptionPtr* result);
  CDetectingModemDlg(qwl::Window* pParent, const AuxConnectionInfo* info,
                     std::shared_ptr<corvel::IReceiver> receiver, corvel::zqv::EDev receiverPort,
                     std::shared_ptr<const corvel::IModem> primary, DescriptionPtr* result);

 protected:
  pellard::ustring GetTitle() const override;
  qwl::UINT GetNoticeMessage() const override;
  Detector MakeDetector() override;
  void ShowProgress(const corvel::IDeviceDescription& description) override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  std::shared_ptr<const corvel::IModem> m_pPrimary;
  std::shared_ptr<corvel::IModemDetector> m_pDetector;  // the one running, for what it tries
};
