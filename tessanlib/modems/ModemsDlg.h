// CModemsDlg: "Modems", the receiver's serial ports as a tree with the communication slots each
// one serves (their modems) or "None", opened from the receiver's menu. Its menu rescans the
// slots for modems (offering the driver update where the modems changed), opens a slot's
// properties sheet and updates a slot's driver. A receiver whose slots all have empty identities
// is scanned once by itself after opening. Firmware older than 3.5 or a receiver without
// communication slots ends DoModal with IDCANCEL before any window shows. The result is IDOK or
// IDCANCEL, or 4 when a slot's sheet asked for the connection to be made again.
//
// The slot sheet is reached through ModemsSlotSheet, so a test can play a sheet that asks for
// the reconnection (the slot sheet itself only closes).
//
// Thread safety: UI thread; every receiver request blocks it until the reply.
#pragma once

#include <qwl/draw.h>
#include <qwl/listctrl.h>
#include <qwl/treectrl.h>

#include <functional>

#include "corvelport/scopedfactory.h"
#include "tessanlib/TessanDialog.h"

namespace tessanlib::modems {

struct ModemsSlotSheet {
  std::function<int(std::shared_ptr<corvel::IReceiver> receiver, qwl::Window* parent, int slot)> run;
};

}  // namespace tessanlib::modems

namespace corvel::test {
extern template class ScopedFactory<tessanlib::modems::ModemsSlotSheet>;
}

class CModemsDlg : public CTessanDialog {
 public:
  enum EScanResult { SCAN_DONE = 1, SCAN_CANCELLED = 2, SCAN_FAILED = 3 };

  CModemsDlg(ReceiverPtr receiver, qwl::Window* parent);

  qwl::INT_PTR DoModal() override;

  // Rebuilds the tree from the receiver.
  void FillTree();
  // Detects the modems of one slot and offers the driver update where they changed.
  int ScanSlot(int slot);
  // The wait tip's text while the scan reads the slots.
  static pellard::ustring ScanningText();
  void RunUpdateDriverWizard(int slot);

  void OnReceiverClosed(qwl::WPARAM wParam, qwl::LPARAM lParam) override;
  void OnReceiverError(const pellard::CStdException& e) override;

  QWL_DECLARE_MESSAGE_MAP()

 protected:
  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;

 private:
  void OnScanForHardwareChanges();
  void OnProperties();
  void OnUpdateDriver();
  void OnUpdateSlotCommand(qwl::CCmdUI* ui);
  void OnTimer(std::uintptr_t id);
  void OnDestroy();
  void OnDoubleTap(qwl::NMHDR* nmhdr, qwl::LRESULT* result);
  // The slot of the selected item; -1 for a port, "None" or no selection.
  int SelectedSlot() const;

  std::uintptr_t m_nTimer = 0;
  int m_modemImage = -1;
  int m_portImage = -1;
  int m_noneImage = -1;
  bool m_bReceiverClosed = false;
  qwl::ImageList m_imageList;
  qwl::TreeCtrl m_tree;
};
