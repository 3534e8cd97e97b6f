// CLoaderNotices: the three notices a window takes from a firmware loader (its progress, the end
// of its thread, its failure), each posted to the window as the one message given, whose wParam's
// low word is the event; Dispatch hands that message on to the window's handler of the event.
//
// Thread safety: UI thread; the loader posts the notices from its own thread.
#pragma once

#include <array>
#include <memory>

#include "corvel/IFirmwareLoader.h"
#include "corvel/INotice.h"

class CLoaderNotices {
 public:
  // Throws what INoticeMsg::CreateInstance throws.
  void Create(pellard::HWND window, pellard::UINT message);
  void Subscribe(corvel::IFirmwareLoader& loader) const;
  void Unsubscribe(corvel::IFirmwareLoader& loader) const;

  // An event no handler is given for is ignored.
  template <class Window>
  static void Dispatch(pellard::WPARAM wParam, Window& window, void (Window::*progress)(),
                       void (Window::*finished)(), void (Window::*failed)()) {
    switch (wParam & 0xFFFF) {
      case corvel::IFirmwareLoader::EVENT_PROGRESS:
        (window.*progress)();
        break;
      case corvel::IFirmwareLoader::EVENT_THREAD_ENDED:
        (window.*finished)();
        break;
      case corvel::IFirmwareLoader::EVENT_FAILED:
        (window.*failed)();
        break;
      default:
        break;
    }
  }

 private:
  std::array<std::shared_ptr<corvel::INoticeMsg>, 3> m_notices;
};
