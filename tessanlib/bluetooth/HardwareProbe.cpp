#include "tessanlib/bluetooth/HardwareProbe.h"

#include "pellard/exception.h"
#include "qwl/msgbox.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/bluetooth/SimResources.h"

namespace tessanlib::bluetooth {

void ReportNotSupported(unsigned style) {
  EnsureSimResources();
  qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_NOT_SUPPORTED), style);
}

bool SupportedByReceiver(const std::shared_ptr<corvel::IReceiver>& receiver,
                         const std::function<void(corvel::CZqvReceiverMate&)>& probe) {
  EnsureSimResources();
  try {
    corvel::CZqvReceiverMate mate(receiver, 0, corvel::CZqvReceiverMate::kDefaultFactor);
    probe(mate);
    return true;
  } catch (const pellard::CStdException&) {
    ReportNotSupported();
    return false;
  }
}

}  // namespace tessanlib::bluetooth
