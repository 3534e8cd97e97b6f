// CStoredDevicesDlg: what the lists of stored devices share (the network and the Bluetooth list):
// the list view 1004 that fills the dialog, its popup menu with Add, Edit and Delete, the OK button
// enabled while the selected row can be chosen, sorting by a tapped column header, Delete after a
// "Confirm deletion." answered Yes, Cancel with the caller's address emptied, and the Add editor
// opened at once when nothing is stored. The derived list fills the rows from the registry, compares
// two rows in one column and names the registry key of a row's entry.
//
// Thread safety: UI thread only.
#pragma once

#include <memory>
#include <optional>

#include "corvel/IPortAddr.h"
#include "corvelui/ImageLib.h"
#include "quilmet/ListCtrlEx.h"
#include "quilmet/ResizableDialog.h"

class CStoredDevicesDlg : public quilmet::CResizableDialog {
 public:
  using AddrPtr = std::shared_ptr<const corvel::IPortAddr>;

  // section: the key below the program's key; keepSortState: the sort column and direction are
  // stored there ("SortedColumn", "Ascending") and come back on the next opening.
  CStoredDevicesDlg(unsigned templateId, qwl::Window* pParent, AddrPtr& result, const wchar_t* section,
                    unsigned menuId, bool keepSortState);
  ~CStoredDevicesDlg() override;

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;

  quilmet::CListCtrlEx& GetList() { return m_list; }
  const pellard::ustring& GetKey() const { return m_strKey; }
  virtual void FillList() = 0;

 protected:
  // The columns of the list.
  virtual void InsertColumns() = 0;
  virtual void OnAdd() = 0;
  virtual void OnEdit() = 0;
  // The device of a row that may be chosen; empty when the row cannot be.
  virtual AddrPtr Choosable(int row) const = 0;
  // The registry key of the row's entry; nothing when the row has no entry.
  virtual std::optional<pellard::ustring> EntryKey(int row) const = 0;
  // Two rows' order in column (0 when either has no entry).
  virtual int CompareColumn(std::uintptr_t data1, std::uintptr_t data2, int column) const = 0;

  int SelectedRow() const { return m_list.GetNextItem(-1, qwl::LVNI_SELECTED); }
  // Selects, focuses and shows the row entirely.
  void SelectRow(int row);
  // Sizes the columns to their contents and sorts the rows (after a fill).
  void FinishFill();
  void UpdateOkButton();

  AddrPtr& m_pResult;
  AddrPtr m_current;
  pellard::ustring m_strKey;
  CImageLib m_icons;
  quilmet::CListCtrlEx m_list;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  static int CompareDevices(std::uintptr_t data1, std::uintptr_t data2, std::uintptr_t dlg);
  void Sort();
  void OnAddCommand() { OnAdd(); }
  void OnEditCommand() { OnEdit(); }
  void OnDelete();
  void OnRefresh() { FillList(); }
  void OnUpdateRowCommand(qwl::CCmdUI* ui);
  void OnUpdateOK(qwl::CCmdUI* ui);
  void OnItemActivate(qwl::NMHDR*, qwl::LRESULT* result);
  void OnItemChanged(qwl::NMHDR*, qwl::LRESULT* result);
  void OnColumnClick(qwl::NMHDR* hdr, qwl::LRESULT* result);
  void OnDestroy();

  unsigned m_menuId;
  bool m_bKeepSortState;
};
