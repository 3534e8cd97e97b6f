// The rows the receiver information list shows, made from the rows the worker hands over.
//
// Added rows (the first pass): a separator asks for one blank row before the next shown row and
// forgets the headings waiting; a heading waits until a row with a value follows it in its group
// (a heading of another icon, or of a level not deeper than the last waiting one, replaces those
// it follows); a row with a value is shown after the blank row and the waiting headings, outer to
// inner. So a heading is never shown without a row under it, groups are parted by exactly one
// blank row, and rows that failed in the first pass are never shown.
// Updated rows (later passes): the first shown row with the id gets the new cells; a row that
// was never shown stays unshown.
//
// Thread safety: none; the window's thread owns it.
#pragma once

#include <vector>

#include "tessanlib/receiver/ReceiverInfoItem.h"

class CReceiverInfoRows {
 public:
  // The id of the blank rows.
  static constexpr int kBlankId = 0;

  // The rows now shown, in order; a blank row has id kBlankId, icon ICON_NONE and empty cells.
  const std::vector<CReceiverInfoItem>& Shown() const { return m_shown; }

  // A row of the first pass; returns how many rows became shown (0 or more).
  std::size_t Add(const CReceiverInfoItem& item);
  // A row of a later pass; the index of the shown row it changed, or -1.
  int Update(const CReceiverInfoItem& item);
  void Clear();

 private:
  std::vector<CReceiverInfoItem> m_shown;
  std::vector<CReceiverInfoItem> m_pendingHeadings;
  bool m_blankRowPending = false;
};
