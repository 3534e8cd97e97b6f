// The program's frame: a main window with a menu bar and a command bar made from menu models, a
// status bar of panes, accelerators and the view in its middle; and splitters whose pane sizes are
// kept in the settings.
//
// Accelerators post WM_COMMAND (code 1) to the frame; menu pop-ups run the command-state walk with
// the frame as owner, whose command routing offers each command to the active view first.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/menu.h>
#include <qwl/window.h>

#include <memory>
#include <vector>

class QMainWindow;
class QSplitter;

namespace qwl {

inline constexpr UINT FSHIFT = 0x04;
inline constexpr UINT FCONTROL = 0x08;
inline constexpr UINT FALT = 0x10;

struct Accelerator {
  UINT modifiers;  // FSHIFT, FCONTROL, FALT
  UINT key;        // virtual key
  UINT command;
};

class FrameWindow : public Window {
 public:
  FrameWindow();
  ~FrameWindow() override;

  BOOL Create(std::wstring_view title, const RECT& rect);
  void SetMenu(std::shared_ptr<MenuModel> menu);
  MenuModel* GetMenu() const { return m_menu.get(); }
  // The view in the frame's middle (its commands are offered to it first).
  void SetView(Window* view);
  Window* GetActiveView() const;
  void SetAccelerators(std::vector<Accelerator> table);
  // The status bar's panes, left to right; a width of -1 stretches.
  void SetStatusPanes(const std::vector<int>& widths);
  void SetPaneText(int pane, std::wstring_view text);
  pellard::ustring GetPaneText(int pane) const;
  QMainWindow* mainWindow() const;

  BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The view's handlers count as the frame's, as its commands are routed there first.
  bool HasCommandHandler(UINT id) const override;

 private:
  std::shared_ptr<MenuModel> m_menu;
  HWND m_view = nullptr;
  std::vector<Accelerator> m_accelerators;
};

// A static splitter of rows x columns; each pane holds a window.
class SplitterWnd : public Window {
 public:
  BOOL CreateStatic(Window* parent, int rows, int cols, int id);
  // Puts pane's window (already created as a child of any window) into the cell.
  BOOL SetPane(int row, int col, Window* pane);
  std::vector<int> GetSizes() const;
  void SetSizes(const std::vector<int>& sizes);
  // The pane sizes in the settings (a DWORD per pane, "<name>#<i>") below the program's key.
  void SaveSizes(std::wstring_view section, std::wstring_view name) const;
  bool LoadSizes(std::wstring_view section, std::wstring_view name);

 private:
  QSplitter* splitter() const;
  int m_rows = 1, m_cols = 1;
};

}  // namespace qwl
