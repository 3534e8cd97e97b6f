// CTerminalDlg: the raw terminal on an open port. It shows every byte that arrives as text or as a
// hex dump (CTerminalView), records the received bytes in a log file when asked, sends command
// lines (the last ones kept at the top of the combo box, a chosen line ending, Ctrl for the numbered test
// pattern, Alt for the ">>" frame), single keys in simple mode, and whole files; its menu opens
// the XMODEM upload, the port's escape functions and its settings. The status line shows the
// port's modem lines (CIndicators).
//
// Received bytes are queued on each port notice and reach the view every 100 ms in one batch.
// Everything sent goes through one writer (SendBytes) that hands the port piece after piece, waits
// for the port's output event in between with the window still painting, and gives up with 1460
// when the port takes nothing for kStallMs. A file is read and sent in pieces, never whole.
//
// Faults are reported with the exception's ReportError (source "TerminalDlg"): a failed send or
// log start keeps the terminal open; a failed log write closes the log and receiving goes on; a
// port that cannot be read any more closes the terminal (IDCANCEL), as does port event 9.
//
// Registry: "private\CTerminalDlg": "SimpleMode", "Suffix", "Hex", "TextSize", "BytesPerRow"
// (read at construction, written when the window is destroyed), "FilePath", "FilePathX",
// "LogFilePath".
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/button.h>
#include <qwl/combobox.h>
#include <qwl/edit.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "quilmet/SipEdit.h"
#include "corvel/INotice.h"
#include "corvel/IPort.h"
#include "corvel/IPropertySet.h"
#include "corvelui/Indicators.h"
#include "corvelui/TerminalView.h"
#include "pellard/file.h"
#include "quilmet/BitmapButton.h"
#include "quilmet/ReadOnlyEdit.h"
#include "quilmet/ResizableDialog.h"

class CTerminalDlg : public quilmet::CResizableDialog {
 public:
  static constexpr qwl::UINT WM_PORT_NOTICE = qwl::WM_APP + 2;
  static constexpr std::uintptr_t kRefreshTimer = 1;
  static constexpr qwl::UINT kRefreshMs = 100;
  static constexpr std::uint32_t kStallMs = 10000;
  static constexpr std::size_t kFilePiece = 32768;
  static constexpr std::size_t kMaxHistory = 50;

  CTerminalDlg(qwl::Window* pParent, std::shared_ptr<corvel::IPort> port);
  ~CTerminalDlg() override;

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL PreTranslateMessage(qwl::MSG* msg) override;

  void SendLine();
  void SendChar(std::uint8_t byte);
  void SendFile(const pellard::ustring& path);
  void AppendToView(const std::vector<std::uint8_t>& bytes);
  void RefreshView();
  void ClearView();
  void UpdateIndicators();
  void ApplyFont();

  // The settings as they stand (tests and the menu marks read them).
  bool IsSimpleMode() const { return m_bSimpleMode; }
  int GetSuffix() const { return m_nSuffix; }
  bool IsHex() const { return m_bHex; }
  int GetTextSize() const { return m_nTextSize; }
  int GetBytesPerRow() const { return m_nBytesPerRow; }
  bool IsLogging() const { return m_log.IsOpen(); }
  const CTerminalView& GetView() const { return m_view; }
  CIndicators& GetIndicators() { return m_indicators; }

 protected:
  qwl::LRESULT OnPortNotice(qwl::WPARAM wParam, qwl::LPARAM lParam);
  void OnTimer(std::uintptr_t id);
  void OnDestroy();
  void ShowMenu();
  void OnSendFile();
  void OnXModem();
  void OnEscapeFunctions();
  void OnPortSettings();
  void OnSimpleMode();
  void OnSuffix(qwl::UINT id);
  void OnViewMode(qwl::UINT id);
  void OnTextSize(qwl::UINT id);
  void OnBytesPerRow(qwl::UINT id);
  void OnStartLogging();
  void OnStopLogging();
  void OnUpdateSimpleMode(qwl::CCmdUI* ui);
  void OnUpdateSuffix(qwl::CCmdUI* ui);
  void OnUpdateViewMode(qwl::CCmdUI* ui);
  void OnUpdateTextSize(qwl::CCmdUI* ui);
  void OnUpdateBytesPerRow(qwl::CCmdUI* ui);
  void OnUpdateStartLogging(qwl::CCmdUI* ui);
  void OnUpdateStopLogging(qwl::CCmdUI* ui);
  void OnUpdateAlways(qwl::CCmdUI* ui);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  // Hands every byte to the port (see above).
  void SendBytes(const char* data, std::size_t length);
  void Subscribe();
  void Unsubscribe();
  void ApplySimpleMode();
  void ApplyEdit(const TerminalViewEdit& edit);
  void Report(const pellard::CStdException& e, int line);
  pellard::ustring KeyName() const;

  std::shared_ptr<corvel::IPort> m_pPort;
  std::shared_ptr<corvel::INoticeMsg> m_pNotice;
  std::deque<std::vector<std::uint8_t>> m_queue;
  CTerminalView m_view;
  pellard::CFile m_log;
  bool m_bSimpleMode = false;
  int m_nSuffix = 0;
  bool m_bHex = false;
  int m_nTextSize = 0;
  int m_nBytesPerRow = 8;
  std::uintptr_t m_nTimer = 0;
  bool m_bSending = false;
  quilmet::CReadOnlyEdit m_edView;
  quilmet::CStorageCB m_cbCommand{L"TerminalComboContent", static_cast<int>(kMaxHistory)};
  quilmet::CBitmapButton m_btSend;
  quilmet::CBitmapButton m_btMenu;
  CIndicators m_indicators;
};
