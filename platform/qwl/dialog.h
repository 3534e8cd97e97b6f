// qwl::Dialog: dialogs made from templates, run modally or modeless.
//
// DoModal builds the window and its controls from the template (a missing template returns -1),
// runs WM_INITDIALOG (OnInitDialog: DLGINIT rows, then UpdateData(FALSE)), shows the dialog, lets
// the modal hook script it (tests), runs the modal loop until EndDialog, destroys the window with
// the destroy protocol (WM_DESTROY to every window before DoModal returns) and returns the
// EndDialog value unchanged. An exception from OnInitDialog or from any handler run by the loop
// leaves DoModal after the window is destroyed. IDOK and IDCANCEL commands run OnOK (UpdateData,
// then EndDialog(IDOK)) and OnCancel (EndDialog(IDCANCEL)); Escape cancels and Enter presses the
// default button of a top-level dialog.
//
// Controls: each template control gets the standard control object of its class, or the object
// bound to its id with BindControl before the window exists (its CreateControlWidget builds the
// widget, its PreSubclassWindow runs when it is attached).
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/dialogtemplate.h>
#include <qwl/window.h>

#include <map>

namespace qwl {

class DataExchange;
class ModalLoop;

class Dialog : public Window {
 public:
  Dialog();
  explicit Dialog(UINT nIDTemplate, Window* parent = nullptr);
  ~Dialog() override;

  // Runs the dialog modally and returns the EndDialog value (-1 without a template).
  virtual INT_PTR DoModal();
  // Runs modally from an in-memory template next time (DoModal then uses it instead of the id).
  void InitModalIndirect(const DialogTemplate* tmpl, Window* parent = nullptr);
  // Creates the dialog modeless (shown when the template says WS_VISIBLE).
  BOOL Create(UINT nIDTemplate, Window* parent = nullptr);
  BOOL CreateIndirect(const DialogTemplate& tmpl, Window* parent = nullptr);
  // Ends the modal loop with result (any value); for a modeless dialog hides it.
  virtual void EndDialog(int result);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(DataExchange* pDX);
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  BOOL ExecuteDlgInit(const std::vector<DlgInitRow>& rows);

  // Binds ctrl to template control id; the dialog makes its widget through ctrl.
  void BindControl(int id, Window& ctrl);

  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(Window* ctrl);
  void SetDefID(UINT id) { m_defId = id; }
  DWORD GetDefID() const { return m_defId; }

  bool IsModal() const { return m_loop != nullptr; }
  // Whether the dialog's modal loop was told to end: what the window still has queued must not
  // start anything new (a page asks its sheet).
  virtual bool IsEnding() const;
  int GetModalResult() const { return m_nModalResult; }
  // The id of the template the dialog was made from (0 for an in-memory one without id).
  UINT GetTemplateId() const;
  const DialogTemplate* GetTemplate() const { return m_created ? &m_createdFrom : nullptr; }
  // The base units of the dialog's font.
  BaseUnits GetBaseUnits() const { return m_units; }
  // Maps a rectangle in the dialog's units to pixels.
  void MapDialogRect(RECT* r) const;

  UINT m_nIDTemplate = 0;
  const DialogTemplate* m_lpDialogTemplate = nullptr;
  Window* m_pParentWnd = nullptr;
  UINT m_nIDHelp = 0;
  // Runs covering the screen (the handheld's full-screen dialogs); otherwise centred on the owner.
  BOOL m_bFullScreen = FALSE;

  LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  QWL_DECLARE_MESSAGE_MAP()

  // Builds the dialog's window and controls from tmpl; child makes it a child of parentWidget
  // (pages, form views), else a top-level window owned by it.
  BOOL CreateDialogWindow(const DialogTemplate& tmpl, QWidget* parentWidget, bool child);
  // The template DoModal and Create use (the indirect one, else the id's in the module chain).
  const DialogTemplate* ResolveTemplate() const;
  // Places a top-level dialog before it is shown: the screen when full-screen, else centred.
  virtual void PlaceWindow();

  int m_nModalResult = -1;

 private:
  LRESULT OnInitDialogMsg(WPARAM, LPARAM);
  void OnOKCommand() { OnOK(); }
  void OnCancelCommand() { OnCancel(); }

  std::map<int, Window*> m_bound;
  ModalLoop* m_loop = nullptr;
  DialogTemplate m_createdFrom;
  bool m_created = false;
  BaseUnits m_units{0, 0};
  DWORD m_defId = 0;
};

// The window modal dialogs open over when they name no parent: the innermost modal window, else
// the main window.
Window* DefaultOwnerWindow();
void SetMainWindow(Window* window);
Window* GetMainWindow();

}  // namespace qwl
