// The check the small hardware dialogs make before they show: one read of a parameter the
// function needs. A receiver that does not know it, or does not answer, gets "The functionality
// is not supported by the connected hardware." (OK only) instead of the dialog.
//
// Thread safety: UI thread; the read pumps window messages while it waits.
#pragma once

#include <functional>
#include <memory>

#include "corvel/IReceiver.h"
#include "qwl/window.h"

namespace corvel {
class CZqvReceiverMate;
}

namespace tessanlib::bluetooth {

// True when probe ran without error; otherwise the message was shown.
bool SupportedByReceiver(const std::shared_ptr<corvel::IReceiver>& receiver,
                         const std::function<void(corvel::CZqvReceiverMate&)>& probe);

}  // namespace tessanlib::bluetooth
