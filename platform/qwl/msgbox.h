// Message boxes.
//
// Every box of the system goes through the MessageBoxService: the program shows a QMessageBox
// with the buttons and icon of the style (MB_OK, MB_OKCANCEL, MB_ABORTRETRYIGNORE, MB_YESNOCANCEL,
// MB_YESNO, MB_RETRYCANCEL with MB_ICONHAND/QUESTION/EXCLAMATION/ASTERISK and MB_DEFBUTTON2/3) and
// returns the button's id (IDOK 1 ... IDNO 7); tests install a scripted service that records every
// box and answers it. The caption is the application's name unless the caller gives one.
// ReportError of the core reaches the same service (installed with the hooks, hooks.h).
//
// Thread safety: boxes are shown on the UI thread; ApplicationName may be read anywhere.
#pragma once

#include <qwl/services.h>
#include <qwl/wintypes.h>

#include <pellard/ustring.h>

#include <memory>

namespace qwl {

class Window;

struct MessageBoxRequest {
  Window* owner = nullptr;
  pellard::ustring text;
  pellard::ustring caption;
  UINT style = 0;
};

class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  // Shows the box and returns the id of the button chosen.
  virtual int Show(const MessageBoxRequest& request) = 0;
  static std::shared_ptr<MessageBoxService> CreateDefault();
};
using MessageBoxSlot = Service<MessageBoxService>;

int ShowMessageBox(Window* owner, std::wstring_view text, std::wstring_view caption, UINT style);
// A box over the active window with the application's name as caption.
int AfxMessageBox(std::wstring_view text, UINT style = pellard::MB_OK, UINT helpId = 0);

void SetApplicationName(std::wstring_view name);
pellard::ustring ApplicationName();

// The buttons a style offers, in order, and the one it makes the default (pure, for the box and
// its tests).
std::vector<int> MessageBoxButtons(UINT style);
int MessageBoxDefaultButton(UINT style);

}  // namespace qwl
