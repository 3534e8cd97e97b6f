// The check the small hardware dialogs make before they show: one read of a parameter the
// function needs. A receiver that does not know it, or does not answer, gets "The functionality
// is not supported by the connected hardware." (OK only) instead of the dialog.
//
// Thread safety: UI thread; the read pumps window messages while it waits.
#pragma once

#include <functional>
#include <memory>

#include "corvel/IReceiver.h"
#include "pellard/winconst.h"
#include "qwl/window.h"

namespace corvel {
class CZqvReceiverMate;
}

namespace tessanlib::bluetooth {

// "The functionality is not supported by the connected hardware." with the box style.
void ReportNotSupported(unsigned style = pellard::MB_OK);
// True when probe ran without error; otherwise the message was shown (OK only).
bool SupportedByReceiver(const std::shared_ptr<corvel::IReceiver>& receiver,
                         const std::function<void(corvel::CZqvReceiverMate&)>& probe);

}  // namespace tessanlib::bluetooth
