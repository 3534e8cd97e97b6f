/*
 * Carries installation steps from the reporting thread to a two-column list: Report queues and
 * posts, Drain takes the queue and adds or updates rows. The step's string id, kept as item data,
 * ties a later report to its row.
 */
#include "tessanlib/ports/DriverStepList.h"

#include "tessanlib/ports/ComUpdateDriverResources.h"
#include "tessanlib/ports/driver/TPLStrings.h"

namespace {

using namespace tessanlib::driver;
using tessanlib::TplString;

// Any state but 0 reads as completed, so a failure can show only through the image.
pellard::ustring StateText(int state) {
  return TplString(state == 0 ? tessanlib::IDS_DRIVER_STATE_IN_PROGRESS : tessanlib::IDS_DRIVER_STATE_COMPLETED);
}

}  // namespace

void CDriverStepList::Initialise(qwl::ListCtrl& list, int width) {
  list.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT);
  // This order fixes the image indexes: 0 running, 1 done, 2 failed.
  LoadDriverImages(m_images, {IDI_DRV_STEP_RUNNING, IDI_DRV_STEP_DONE, IDI_DRV_STEP_FAILED});
  list.SetImageList(&m_images, qwl::LVSIL_SMALL);
  list.InsertColumn(0, TplString(tessanlib::IDS_DRIVER_COL_OPERATION), qwl::LVCFMT_LEFT, width);
  list.InsertColumn(1, TplString(tessanlib::IDS_DRIVER_COL_STATUS), qwl::LVCFMT_LEFT, width);
}

void CDriverStepList::Clear(qwl::ListCtrl& list) {
  list.DeleteAllItems();
  pellard::CLocker lock(m_lock);
  m_queue.clear();
}

void CDriverStepList::Report(unsigned stringId, int state, int image) {
  pellard::CLocker lock(m_lock);
  m_queue.push_back({stringId, state, image});
  m_window->PostMessage(m_message, 0, 0);
}

void CDriverStepList::Drain(qwl::ListCtrl& list) {
  std::vector<INSTALL_STATUS> steps;
  {
    pellard::CLocker lock(m_lock);
    // Swapping keeps the lock short, and a message that finds the queue already drained does
    // nothing.
    steps.swap(m_queue);
  }
  for (const INSTALL_STATUS& s : steps) {
    int row = -1;
    for (int i = 0; i < list.GetItemCount() && row < 0; ++i) {
      if (list.GetItemData(i) == s.stringId) row = i;
    }
    if (row < 0) {
      row = list.InsertItem(list.GetItemCount(), TplString(s.stringId), s.image);
      list.SetItemData(row, s.stringId);
    } else {
      list.SetItemImage(row, 0, s.image);
    }
    list.SetItemText(row, 1, StateText(s.state));
  }
}
