// CReceiverPorts_BasePP: a tab of the receiver ports sheet, the list of every port of its families
// with what it reads (input mode), what it sends (message families), where its echo and dup go
// and, on the TCP and UDP tabs, its IP port and authentication. The columns are made on the first
// activation (the Port and Auth columns only when the receiver answers for TCP port A or the UDP
// port); the rows are filled from a posted message, so the tab shows before the receiver is asked.
// Activating a row opens that port's settings sheet; its OK refreshes the row, its reconnect (4)
// ends the ports sheet with 4.
//
// A read that the receiver refuses shows "N/A" (Input, Output, Echo, Dup) or nothing (Port,
// Auth); any other failure (a time-out) is reported and ends the sheet.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "quilmet/ListCtrlEx.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanPropertyPage.h"

class CReceiverPorts_BasePP : public CTessanPropertyPage {
 public:
  static constexpr qwl::UINT WM_PORTS_FILL_LIST = qwl::WM_APP + 8;
  static constexpr int kResultReconnect = 4;

  // families: comma-separated family paths ("dev/tcp,dev/tcpc").
  CReceiverPorts_BasePP(ReceiverPtr receiver, const wchar_t* families, pellard::ustring caption, qwl::UINT icon);

  pellard::ustring GetCaption() const override { return m_caption; }
  // The ports of the page's families, family by family in list order, each in ascending value. A
  // TCP client port counts only when the receiver's device listings hold it.
  void CollectPorts(corvel::CZqvReceiverMate& mate, std::vector<corvel::zqv::EDev>& out) const;

  quilmet::CListCtrlEx& List() { return m_list; }

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  QWL_DECLARE_MESSAGE_MAP()

 protected:
  enum EColumn { COL_NAME, COL_INPUT, COL_OUTPUT, COL_ECHO, COL_DUP, COL_PORT, COL_AUTH, COL_BAUD, COL_RTSCTS, COL_COUNT };

  // Writes every column of one row from the receiver (the row's item data is the port); false
  // after a failure, which is reported and ends the sheet.
  virtual bool FillPortList(corvel::CZqvReceiverMate& mate, int row);
  // Appends the columns this page shows; called once, on the first activation.
  virtual void AddColumns(corvel::CZqvReceiverMate& mate);
  void AddColumn(EColumn column, qwl::UINT title);
  void SetCell(int row, EColumn column, const pellard::ustring& text);
  bool Has(EColumn column) const { return m_columns[column] >= 0; }
  void Fail(const pellard::CStdException& e, const wchar_t* source, int line);
  // Whether the port's settings sheet opens read-only (a port the receiver uses itself).
  virtual bool IsReadOnly(corvel::CZqvReceiverMate& mate, corvel::zqv::EDev port);

  // Where a failure of activating a row is reported.
  const wchar_t* m_source;
  int m_lineActivate;

 private:
  qwl::LRESULT OnFillList(qwl::WPARAM, qwl::LPARAM);
  void OnItemActivate(qwl::NMHDR*, qwl::LRESULT* result);
  // work on a new mate under the wait cursor; a failure is reported (line) and ends the sheet.
  bool WithMate(const wchar_t* source, int line, const std::function<void(corvel::CZqvReceiverMate&)>& work);
  void FillCells(corvel::CZqvReceiverMate& mate, int row);

  std::vector<pellard::ustring> m_families;
  pellard::ustring m_caption;
  qwl::UINT m_icon;
  quilmet::CListCtrlEx m_list;
  qwl::ImageList m_images;
  bool m_imagesMade = false;
  std::array<int, COL_COUNT> m_columns{};
  bool m_activated = false;
};
