// CDetectingDeviceDlg: the small progress window in which a detecting dialog waits for a
// detector of another library (a title line, three detail lines, the spinning animation and
// Cancel) and hands back what it found.
//
// A derived dialog says how its detector is made, started, stopped and read (MakeDetector) and
// how progress is shown (ShowProgress); this base subscribes the detector's events 1, 8 and 9 as
// posted window messages (the message the derived dialog maps to OnDetectorNotice), and ends the
// dialog: event 8 with 1 when the result names a device, else 2 (the caller's description is
// then set); Cancel with 2 (the description untouched); any error with 3 after its box (none with
// bSilent). One error is reported at a time and the first end code stands: notices that arrive
// while a box is open or after the end are ignored. The detector is stopped when the window goes;
// a Stop that gives up waiting (1460) leaves the detector to end on its own.
//
// End codes are those of the launchers (Launchers.h). The template font follows the screen's
// scale factor; the window is owned by the dialog that opened it.
//
// Thread safety: UI thread only; the detector's worker reaches the dialog only by posted messages.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "corvel/AuxConnectionInfo.h"
#include "corvel/IDeviceDescription.h"
#include "corvel/INotice.h"
#include "corvel/IPort.h"
#include "corvel/IReceiver.h"
#include "corvelui/DetectAnimateCtrl.h"
#include "quilmet/ResizableDialog.h"
#include "rcvlib/zqv/tables.h"

class CDetectingDeviceDlg : public quilmet::CResizableDialog {
 public:
  using DescriptionPtr = std::shared_ptr<const corvel::IDeviceDescription>;

  CDetectingDeviceDlg(qwl::Window* pParent, const AuxConnectionInfo* info, DescriptionPtr* result);

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  void OnCancel() override;

  const CDetectAnimateCtrl& GetAnimation() const { return m_animation; }

 protected:
  // One detector, seen through what the dialog does with it.
  struct Detector {
    std::shared_ptr<corvel::INotifier> notifier;  // empty: none runs
    std::function<void()> start;
    std::function<void()> stop;
    std::function<DescriptionPtr()> result;
  };

  // The title line and the notice message of the derived dialog.
  virtual pellard::ustring GetTitle() const = 0;
  virtual qwl::UINT GetNoticeMessage() const = 0;
  virtual Detector MakeDetector() = 0;
  // Fills the detail lines from the detector's current description (nothing to show: unchanged).
  virtual void ShowProgress(const corvel::IDeviceDescription& description) = 0;

  qwl::LRESULT OnDetectorNotice(qwl::WPARAM event, qwl::LPARAM);
  void OnDestroy();
  // "%ls: %ls" of a string of the table and a value.
  static pellard::ustring Line(unsigned label, const pellard::ustring& value);
  // The path a detector is given for a receiver port: empty outside serial A-D and modem A.
  static pellard::ustring ReceiverPortPath(corvel::zqv::EDev port);

  // Where the detector looks: an open handheld port, or (m_pReceiver set) the port m_eDev of a
  // connected receiver.
  std::shared_ptr<corvel::IPort> m_pPort;
  std::shared_ptr<corvel::IReceiver> m_pReceiver;
  corvel::zqv::EDev m_eDev = corvel::zqv::DEV_NULL;

  const AuxConnectionInfo* m_pInfo;
  DescriptionPtr* m_pResult;
  bool m_bWaitCursorOnStart = false;
  pellard::ustring m_strTitle, m_strLine1, m_strLine2, m_strLine3;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void StartDetector();
  void StopDetector();
  void OnDetectorError(const pellard::CStdException& error);
  void Finish(int result);

  CDetectAnimateCtrl m_animation;
  Detector m_detector;
  std::array<std::shared_ptr<corvel::INoticeMsg>, 3> m_notices;
  bool m_bClosing = false;
  bool m_bEnded = false;
};
