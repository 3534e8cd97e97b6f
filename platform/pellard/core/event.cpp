#include "pellard/event.h"

namespace pellard {

CEvent::CEvent(const void* /*securityAttributes*/, bool manualReset, bool initialState,
               const wchar_t* /*name*/)
    : m_handle(WaitHandle::Create(manualReset, initialState)), m_manual(manualReset) {}

}  // namespace pellard
