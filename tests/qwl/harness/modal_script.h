// ModalScript: drives the modal windows a test opens, in the order they open.
//
// Each step names the window it expects (by class name, or by template id) and lists what to do
// once that window runs: type into an edit, click a button or a caption button, pick a combo or
// list item, press a key, send a command, run code, and end it. Message boxes are steps too (the
// answer, and optionally a text the box must contain). A window or box that opens when the next
// step expects something else, or when no step is left, fails the test with the stack of modal
// windows and is ended at once, so a wrong script never hangs. A dialog step that does not end its
// window fails the same way unless it says that the window ends by itself. With QWL_SCREENSHOT_DIR
// set, End first saves a picture of the window there.
//
// Thread safety: UI thread only.
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "qwl/harness/services.h"
#include "qwl/window.h"

namespace qwl::testing {

class DialogStep {
 public:
  using Action = std::function<void(Window& dialog)>;

  DialogStep& SetText(int id, std::wstring_view text);
  DialogStep& Click(int id);
  DialogStep& CaptionButton(UINT button);
  DialogStep& PickCombo(int id, int index);
  DialogStep& PickList(int id, int index);
  DialogStep& Key(int id, UINT vk);
  DialogStep& Command(UINT id);
  DialogStep& Do(Action action);
  DialogStep& End(int result);
  // The window ends through the actions' effects (or later by itself); no failure if it stays.
  DialogStep& EndsByItself();

  std::string className;  // matched against the run-time class name (a contained word)
  UINT templateId = 0;
  std::vector<Action> actions;
  bool endsByItself = false;
};

struct BoxStep {
  int answer = IDOK;
  pellard::ustring contains;
};

class ModalScript {
 public:
  explicit ModalScript(ScriptedMessageBoxes& boxes);
  ~ModalScript();
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  DialogStep& OnDialog(std::string className);
  DialogStep& OnTemplate(UINT id);
  BoxStep& OnMessageBox(int answer, std::wstring_view contains = {});

  // Steps not yet used.
  std::size_t Remaining() const { return m_steps.size(); }
  // The windows the script met, by run-time class name.
  std::vector<std::string> seen;

 private:
  void OnModal(Window& w);
  std::optional<int> OnBox(const MessageBoxRequest& r);

  ScriptedMessageBoxes& m_boxes;
  std::deque<std::variant<std::shared_ptr<DialogStep>, std::shared_ptr<BoxStep>>> m_steps;
};

// Finds a control (or any descendant window) of window by id; null when there is none.
Window* FindControl(Window& window, int id);
// Picks the combo item of the window's control as a tap would (the selection and its notice).
void PickCombo(Window& window, int id, int index);
// Ends a modal window of any kind (dialog or sheet) with result.
void EndModalWindow(Window& window, int result);

}  // namespace qwl::testing
