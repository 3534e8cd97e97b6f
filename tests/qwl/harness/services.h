// Test doubles of the window layer's services, and the environment every window test runs in.
//
// Thread safety: the doubles record from the UI thread; FixedKeyState and the counters may be
// read from any thread.
#pragma once

#include <pellard/clock.h>

#include <QColor>
#include <QImage>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "qwl/dialogtemplate.h"
#include "qwl/draw.h"
#include "qwl/filedlg.h"
#include "qwl/help.h"
#include "qwl/keys.h"
#include "qwl/msgbox.h"
#include "qwl/screen.h"
#include "qwl/tipdlg.h"

namespace pellard {
class SettingsStore;
}

namespace qwl::testing {

// Every box shown, with its answer.
struct BoxRecord {
  pellard::ustring text;
  pellard::ustring caption;
  UINT style;
  int answer;
  HWND owner;  // the owner window's handle; null for a box without owner
};

// Answers boxes from a queue (or with the default answer) and records them all. A modal script
// may take over the answering (see ModalScript).
class ScriptedMessageBoxes final : public MessageBoxService {
 public:
  int Show(const MessageBoxRequest& request) override;
  void Answer(int id) { m_answers.push_back(id); }
  void SetDefaultAnswer(int id) { m_default = id; }
  const std::vector<BoxRecord>& Boxes() const { return m_boxes; }
  void Clear() { m_boxes.clear(); }
  // How many boxes have opened so far; any thread may ask (a time runner's gate, say).
  std::size_t Opened() const { return m_opened.load(); }
  // Set by ModalScript: decides an answer (nullopt: use the queue / default).
  std::function<std::optional<int>(const MessageBoxRequest&)> decider;

 private:
  std::deque<int> m_answers;
  int m_default = IDOK;
  std::vector<BoxRecord> m_boxes;
  std::atomic<std::size_t> m_opened{0};
};

class RecordingHelpViewer final : public HelpViewer {
 public:
  struct Opened {
    pellard::ustring program;
    pellard::ustring url;
  };
  bool Open(const pellard::ustring& program, const pellard::ustring& url) override {
    opened.push_back({program, url});
    return shown;
  }
  std::vector<Opened> opened;
  bool shown = true;  // false: as a desktop without a program for the page
};

class ScriptedFileDialogs final : public FileDialogService {
 public:
  std::optional<pellard::ustring> Run(const FileDialogRequest& r) override {
    requests.push_back(r);
    if (onRun) onRun();
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
  std::deque<std::optional<pellard::ustring>> answers;
  std::vector<FileDialogRequest> requests;
  // Runs while the dialog would be open (what the user's time in it does to other windows).
  std::function<void()> onRun;
};

class ScriptedFolderDialogs final : public FolderDialogService {
 public:
  std::optional<pellard::ustring> Run(const FolderDialogRequest& r) override {
    requests.push_back(r);
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
  std::deque<std::optional<pellard::ustring>> answers;
  std::vector<FolderDialogRequest> requests;
};

// Answers colour choices from a queue (nullopt: the user cancelled; an empty queue cancels) and
// records the colour each choice started from.
class ScriptedColorDialogs final : public ColorDialogService {
 public:
  std::optional<COLORREF> Run(Window*, COLORREF initial) override {
    started.push_back(initial);
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
  std::deque<std::optional<COLORREF>> answers;
  std::vector<COLORREF> started;
};

class CountingWaitCursor final : public WaitCursor {
 public:
  void Begin() override { ++depth, ++begun; }
  void End() override { --depth; }
  int depth = 0;
  int begun = 0;
};

class FixedSysColors final : public SysColors {
 public:
  COLORREF Get(int index) const override;
};

// The environment of one window test: a fixed screen, fixed colours, scripted boxes, dialogs and
// help viewer, an in-memory settings store and a manual clock, all restored afterwards.
class WindowTestEnv {
 public:
  WindowTestEnv(int width = 240, int height = 320, double scale = 1.0);
  ~WindowTestEnv();
  WindowTestEnv(const WindowTestEnv&) = delete;
  WindowTestEnv& operator=(const WindowTestEnv&) = delete;

  FixedScreenMetrics& screen() { return *m_screen; }
  ScriptedMessageBoxes& boxes() { return *m_boxes; }
  RecordingHelpViewer& help() { return *m_help; }
  FixedKeyState& keys() { return *m_keys; }
  CountingWaitCursor& cursor() { return *m_cursor; }
  ScriptedFileDialogs& files() { return *m_files; }
  ScriptedColorDialogs& colors() { return *m_colors; }
  pellard::ManualClock& clock() { return *m_clock; }
  // Tips shown so far ("+text" shown, "-text" removed).
  std::vector<pellard::ustring> tips;

 private:
  std::shared_ptr<FixedScreenMetrics> m_screen;
  std::shared_ptr<ScriptedMessageBoxes> m_boxes;
  std::shared_ptr<RecordingHelpViewer> m_help;
  std::shared_ptr<FixedKeyState> m_keys;
  std::shared_ptr<CountingWaitCursor> m_cursor;
  std::shared_ptr<ScriptedFileDialogs> m_files;
  std::shared_ptr<ScriptedColorDialogs> m_colors;
  std::shared_ptr<pellard::ManualClock> m_clock;
  ScopedService<ScreenMetrics> m_screenSlot;
  ScopedService<MessageBoxService> m_boxSlot;
  ScopedService<HelpViewer> m_helpSlot;
  ScopedService<KeyState> m_keySlot;
  ScopedService<WaitCursor> m_cursorSlot;
  ScopedService<FileDialogService> m_fileSlot;
  ScopedService<ColorDialogService> m_colorDialogSlot;
  ScopedService<SysColors> m_colorSlot;
  pellard::ScopedClock m_clockScope;
  std::shared_ptr<pellard::SettingsStore> m_previousStore;
};

// Draws the window's widget into a PNG for people to look at; false when it cannot.
bool SaveScreenshot(const QWidget* widget, const QString& path);
// The colour of one pixel of the widget as it paints now.
QColor PixelAt(const QWidget* widget, QPoint p);
// Golden pictures: true when both images have one size and no channel of any pixel differs by
// more than tolerance; `differing` (when given) counts the pixels that do.
bool ImagesClose(const QImage& a, const QImage& b, int tolerance, int* differing = nullptr);

}  // namespace qwl::testing
