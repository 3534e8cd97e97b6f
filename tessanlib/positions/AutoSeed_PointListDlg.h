// CAutoSeed_PointListDlg ("Auto Seed, Point List"): the receiver's auto seed reference points,
// read slot by slot on the dialog's worker, with commands to add, edit, delete and protect them,
// to refresh the list, and to export it to a point list file or import one (AutoSeedPointFile.h).
//
// A protected point cannot be edited or deleted. Import refuses a file that is no point list file
// before it sends anything, counts a point whose Index is no slot (0..99), whose Id is no number or
// whose position does not parse as an error, and asks once before points go into slots that hold
// points already (No imports only into free slots). Export writes the file whole or not at all.
// A failure of the reading is reported once and ends the dialog.
//
// Thread safety: the worker reads and posts WM_POINTS; the map and the list change on the UI
// thread, under the dialog's lock, which the worker takes only to store a point.
#pragma once

#include <qwl/draw.h>
#include <qwl/listctrl.h>

#include <map>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/TessanDialog.h"
#include "tessanlib/positions/AutoSeedPoint.h"

class CAutoSeed_PointListDlg : public CTessanDialog {
 public:
  static constexpr qwl::UINT WM_POINTS = qwl::WM_APP + 2;
  enum ECode : qwl::WPARAM { CODE_FAILED = 0, CODE_CLEARED = 1, CODE_POINT = 2, CODE_DONE = 4 };

  CAutoSeed_PointListDlg(ReceiverPtr receiver, qwl::Window* parent);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::DWORD BackgroundTask() override;

  // Whether the menu offers the command now.
  bool CanRun(qwl::UINT command);
  qwl::ListCtrl& List() { return m_list; }
  // Whether the last reading has ended.
  bool IsRead() const { return m_read; }

 protected:
  void OnAdd();
  void OnEdit();
  void OnDelete();
  void OnDeleteAll();
  void OnProtect();
  void OnUnprotect();
  void OnRefresh();
  void OnExport();
  void OnImport();
  void OnUpdate(qwl::CCmdUI* cmd);
  qwl::LRESULT OnPoints(qwl::WPARAM wParam, qwl::LPARAM lParam);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  // The focused selected item's slot and a copy of its point; false when there is none.
  bool Focused(int& slot, tessanlib::positions::AUTOSEED_POINT& point);
  void SetProtect(bool on);
  void ShowRow(int row, int slot, const tessanlib::positions::AUTOSEED_POINT& point);
  // Runs a command's receiver work; an error is reported and ends the dialog (false).
  template <class Work>
  bool Command(int line, Work&& work);

  qwl::ImageList m_images;
  std::map<int, tessanlib::positions::AUTOSEED_POINT> m_points;
  quilmet::CMFCBase<qwl::ListCtrl> m_list;
  bool m_read = false;
};
