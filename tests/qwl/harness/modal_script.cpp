/*
 * Runs a queue of expected modal windows and message boxes against those that really open.
 * ModalScript installs a modal hook and a message box decider, and each opening is checked against
 * the front step only. A matching dialog step is taken off the queue and run from a timer, once
 * the window's own loop is turning; a box step is answered on the spot. The builder methods of
 * DialogStep only record actions, so their failures show up when the window runs, not where the
 * script is written.
 */
#include "qwl/harness/modal_script.h"

#include "qwl/harness/input.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>

#include "qwl/caption.h"
#include "qwl/dialog.h"
#include "qwl/keys.h"
#include "qwl/messages.h"
#include "qwl/modal.h"
#include "qwl/sheet.h"
#include "qwl/uiwait.h"

namespace qwl::testing {

// Returning false from the callback stops the enumeration, so the first window with the id wins.
Window* FindControl(Window& window, int id) {
  Window* found = nullptr;
  window.EnumChildWindows([&](Window* c) {
    if (c->GetDlgCtrlID() == id) {
      found = c;
      return false;
    }
    return true;
  });
  return found;
}

void EndModalWindow(Window& window, int result) {
  if (auto* d = dynamic_cast<Dialog*>(&window)) {
    d->EndDialog(result);
  } else if (auto* s = dynamic_cast<PropertySheet*>(&window)) {
    s->EndDialog(result);
  } else {
    // For a modal window that is neither a dialog nor a sheet, the loop is found through its
    // owner. Nothing happens if no loop belongs to the window.
    for (ModalLoop* l : ModalLoop::Stack()) {
      if (l->Owner() == &window) l->End(result);
    }
  }
}

namespace {
// Throws after recording the failure, so that RunStep drops the remaining actions and ends the
// window with -1 instead of working on a missing control.
Window& Require(Window& dialog, int id) {
  Window* c = FindControl(dialog, id);
  if (!c) {
    ADD_FAILURE() << "no control " << id << " in " << dialog.GetRuntimeClassName().toUtf8();
    throw std::runtime_error("control missing");
  }
  return *c;
}

// A window with no loop on the stack counts as ended, so a step never acts on one that has already
// left its loop.
bool LoopEnded(const Window& w) {
  for (ModalLoop* l : ModalLoop::Stack()) {
    if (l->Owner() == &w) return l->Ended();
  }
  return true;
}

// The person acts once the window runs its loop. During a wait of the UI thread the person's
// actions come as window input: held while the wait only paints (a reply on the UI thread) and
// after it in order, handled at once by a pumping one.
void RunStep(HWND h, const std::shared_ptr<DialogStep>& step, bool queued = false) {
  // The reposted call passes queued as true and so runs even if a wait is still in progress;
  // otherwise it would post itself again and again under a pumping wait.
  if (!queued && UiWait::Depth() > 0) {
    MessageQueue::PostInvoke(h, [h, step] { RunStep(h, step, true); });
    return;
  }
  for (const auto& action : step->actions) {
    // Looked up anew for each action because the one before may have destroyed the window. That is
    // also why the handle is captured and not a pointer.
    Window* d = Window::FromHandle(h);
    if (!d || LoopEnded(*d)) return;
    try {
      action(*d);
    } catch (const std::runtime_error&) {
      if (Window* again = Window::FromHandle(h)) EndModalWindow(*again, -1);
      return;
    }
  }
  Window* d = Window::FromHandle(h);
  // A window still open after its last action would block the test, so it is reported and ended
  // with -1.
  if (d && !LoopEnded(*d) && !step->endsByItself) {
    ADD_FAILURE() << "the script left " << d->GetRuntimeClassName().toUtf8() << " open; modal windows:\n"
                  << ModalStackText();
    EndModalWindow(*d, -1);
  }
}
}  // namespace

DialogStep& DialogStep::SetText(int id, std::wstring_view text) {
  // Copied into an owning string, because the action runs long after the caller's view may be
  // gone.
  const pellard::ustring t(text);
  actions.push_back([id, t](Window& d) {
    Window& c = Require(d, id);
    QWidget* w = c.GetWidget();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      e->setFocus();
      // Clears the old text and then types the new one key by key, so the edit goes through the
      // same changes as with a user. Widgets of other kinds get their text set in one call.
      e->selectAll();
      e->del();
      KeyClicks(e, ToQ(t));
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
      p->setFocus();
      p->clear();
      KeyClicks(p, ToQ(t));
    } else {
      c.SetWindowText(t);
    }
  });
  return *this;
}

// Buttons are clicked through Qt's own click(), which does nothing on a disabled button; other
// widgets get a tap at their centre.
DialogStep& DialogStep::Click(int id) {
  actions.push_back([id](Window& d) {
    Window& c = Require(d, id);
    if (auto* b = qobject_cast<QAbstractButton*>(c.GetWidget())) {
      b->click();
    } else {
      MouseClick(c.GetWidget());
    }
  });
  return *this;
}

DialogStep& DialogStep::CaptionButton(UINT button) {
  actions.push_back([button](Window& d) {
    auto* caption = dynamic_cast<pellard::CCaptionCtrl*>(FindControl(d, pellard::CCaptionCtrl::kCaptionId));
    // Records a failure without throwing, so the step's later actions still run.
    if (!caption || !caption->Click(button))
      ADD_FAILURE() << "caption button " << button << " cannot be tapped";
  });
  return *this;
}

DialogStep& DialogStep::PickCombo(int id, int index) {
  actions.push_back([id, index](Window& d) { qwl::testing::PickCombo(d, id, index); });
  return *this;
}

void PickCombo(Window& window, int id, int index) {
  auto* combo = qobject_cast<QComboBox*>(Require(window, id).GetWidget());
  ASSERT_NE(combo, nullptr);
  combo->setCurrentIndex(index);
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted by
  // hand. This also happens when index was already the current one.
  Q_EMIT combo->activated(index);
}

DialogStep& DialogStep::PickList(int id, int index) {
  actions.push_back([id, index](Window& d) {
    auto* list = qobject_cast<QListWidget*>(Require(d, id).GetWidget());
    // The assertion leaves only this action; the step goes on with the next.
    ASSERT_NE(list, nullptr);
    list->setCurrentRow(index);
  });
  return *this;
}

DialogStep& DialogStep::Key(int id, UINT vk) {
  actions.push_back([id, vk](Window& d) {
    // Id 0 means the modal window itself.
    Window& c = id ? Require(d, id) : d;
    c.GetWidget()->setFocus();
    KeyClick(c.GetWidget(), QtKeyFromVirtualKey(vk));
  });
  return *this;
}

DialogStep& DialogStep::Command(UINT id) {
  // The high word and lParam are 0, as for a menu command, so a handler finds no control window in
  // the message.
  actions.push_back([id](Window& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); });
  return *this;
}

DialogStep& DialogStep::Do(Action action) {
  actions.push_back(std::move(action));
  return *this;
}

DialogStep& DialogStep::End(int result) {
  actions.push_back([result](Window& d) {
    // For people to look at: QWL_SCREENSHOT_DIR collects a picture of every window a script ends.
    const QString folder = qEnvironmentVariable("QWL_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
      static int serial = 0;
      const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
      // With folder "/tmp/s" and a test named Opens, the first picture is "/tmp/s/Opens_1.png".
      // The counter runs on through the whole process, so several windows of one test do not
      // overwrite each other.
      const QString name = QStringLiteral("%1/%2_%3.png")
                               .arg(folder, QString::fromLatin1(test ? test->name() : "window"))
                               .arg(++serial);
      SaveScreenshot(d.GetWidget(), name);
    }
    EndModalWindow(d, result);
  });
  return *this;
}

DialogStep& DialogStep::EndsByItself() {
  endsByItself = true;
  return *this;
}

// Both callbacks capture this, so the script must outlive every modal window it drives, and boxes
// must outlive the script.
ModalScript::ModalScript(ScriptedMessageBoxes& boxes) : m_boxes(boxes) {
  SetModalHook([this](Window& w) { OnModal(w); });
  m_boxes.decider = [this](const MessageBoxRequest& r) { return OnBox(r); };
}

ModalScript::~ModalScript() {
  // The callbacks are removed before the check for leftover steps, as they point into this object.
  SetModalHook(nullptr);
  m_boxes.decider = nullptr;
  EXPECT_EQ(m_steps.size(), 0u) << "steps of the modal script were never used";
}

// The returned reference stays good while more steps are added, because the queue holds pointers.
// Once the step has run it may be gone, so finish the chain before the window opens. An empty
// class name matches any window.
DialogStep& ModalScript::OnDialog(std::string className) {
  auto s = std::make_shared<DialogStep>();
  s->className = std::move(className);
  m_steps.emplace_back(s);
  return *s;
}

DialogStep& ModalScript::OnTemplate(UINT id) {
  auto s = std::make_shared<DialogStep>();
  s->templateId = id;
  m_steps.emplace_back(s);
  return *s;
}

BoxStep& ModalScript::OnMessageBox(int answer, std::wstring_view contains) {
  auto s = std::make_shared<BoxStep>();
  s->answer = answer;
  s->contains = pellard::ustring(contains);
  m_steps.emplace_back(s);
  return *s;
}

void ModalScript::OnModal(Window& w) {
  const std::string name = w.GetRuntimeClassName().toUtf8();
  seen.push_back(name);
  std::shared_ptr<DialogStep> step;
  if (!m_steps.empty() && std::holds_alternative<std::shared_ptr<DialogStep>>(m_steps.front())) {
    step = std::get<std::shared_ptr<DialogStep>>(m_steps.front());
    const auto* d = dynamic_cast<const Dialog*>(&w);
    // A nonzero template id decides alone and matches only a Dialog. Otherwise the class name need
    // only contain the given text.
    const bool matches = step->templateId ? (d && d->GetTemplateId() == step->templateId)
                                          : name.find(step->className) != std::string::npos;
    if (!matches) step.reset();
  }
  if (!step) {
    ADD_FAILURE() << "unexpected modal window " << name << "; modal windows:\n" << ModalStackText();
    EndModalWindow(w, -1);
    return;
  }
  // Removed before its actions run, so a second window opened by one of them meets the next step.
  // A step that did not match stays in the queue.
  m_steps.pop_front();
  const HWND h = w.m_hWnd;
  QTimer::singleShot(0, [h, step] { RunStep(h, step); });
}

// An unexpected box is answered with IDCANCEL and uses up no step.
std::optional<int> ModalScript::OnBox(const MessageBoxRequest& r) {
  if (m_steps.empty() || !std::holds_alternative<std::shared_ptr<BoxStep>>(m_steps.front())) {
    ADD_FAILURE() << "unexpected message box \"" << r.text.toUtf8() << "\"; modal windows:\n"
                  << ModalStackText();
    return IDCANCEL;
  }
  auto step = std::get<std::shared_ptr<BoxStep>>(m_steps.front());
  m_steps.pop_front();
  if (!step->contains.empty()) {
    // A wrong text fails the test, yet the box still gets its answer, so the script goes on.
    EXPECT_NE(r.text.find(step->contains), pellard::ustring::npos)
        << "box \"" << r.text.toUtf8() << "\" lacks \"" << step->contains.toUtf8() << "\"";
  }
  return step->answer;
}

}  // namespace qwl::testing
