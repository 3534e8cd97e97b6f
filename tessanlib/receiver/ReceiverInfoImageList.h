// CReceiverInfoImageList: the small icons of the receiver information rows, with the image index
// of each icon id. The receiver, processor, memory, storage and power pictures and the valid and
// not-valid marks are the library's; the clock is the shared icon library's (Mossbank 118). An
// icon that does not load is left out (its rows go without picture).
//
// Thread safety: UI thread.
#pragma once

#include <qwl/draw.h>

#include <QIcon>
#include <map>

#include "quilmet/ListCtrlEx2.h"
#include "tessanlib/receiver/ReceiverInfoItem.h"

class CReceiverInfoImageList {
 public:
  CReceiverInfoImageList();
  // The image index of the icon id, -1 when it is not in the list.
  int GetImageIndex(int iconId) const;
  qwl::ImageList* GetImageList() { return &m_images; }
  // The icon of the id, for icons drawn inside a cell; null when it did not load.
  const QIcon* GetIcon(int iconId) const;
  // The cell as list elements: its texts, and its icons that loaded.
  quilmet::CListCtrlEx2::ELEMENT_PTR_ARRAY Elements(const tessanlib::info::Cell& cell) const;
  // Adds the row at the end of a list of name and value columns: its icon, its level as the
  // indent and its id as the item data; a separator as an empty row.
  void AppendRow(quilmet::CListCtrlExStd& list, const CReceiverInfoItem& row) const;

 private:
  qwl::ImageList m_images;
  std::map<int, int> m_indexes;
  std::map<int, QIcon> m_icons;
};
