// CSimpleTerminalDlg ("Terminal"): a modeless window with a status text over a read-only text
// area that text is appended to. The modem functions page shows a running function's responses
// in it. Closing destroys only the window; the object stays and can create it again, and a
// re-created window starts empty.
//
// Thread safety: UI thread only.
#pragma once

#include <string_view>

#include <qwl/edit.h>
#include <qwl/static.h>

#include "quilmet/ResizableDialog.h"

class CSimpleTerminalDlg : public quilmet::CResizableDialog {
 public:
  explicit CSimpleTerminalDlg(qwl::Window* parent = nullptr);
  ~CSimpleTerminalDlg() override;

  // Creates the window modeless over parent and shows it.
  qwl::BOOL CreateOver(qwl::Window* parent);

  void SetStatusText(std::wstring_view text);
  // Adds the text at the end of the output, as it is (line breaks come only from the text), and
  // scrolls to the end.
  void AppendText(std::wstring_view text);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  void OnCancel() override;

 private:
  qwl::Static m_stStatus;
  quilmet::CMFCBase<qwl::Edit> m_editOutput;
};
