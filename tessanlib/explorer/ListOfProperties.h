// CListOfProperties: the owner-data list of a drive's properties: a name column, indented under
// its section title, and a value column, from the rows it keeps.
//
// Thread safety: UI thread only.
#pragma once

#include <vector>

#include "quilmet/ListCtrlEx2.h"
#include "tessanlib/explorer/DriveProperties.h"

class CListOfProperties : public quilmet::CListCtrlEx2 {
 public:
  CListOfProperties() : quilmet::CListCtrlEx2(true) {}

  bool GetItem(int row, unsigned state, ITEM& item) const override;

  // Takes the rows when they differ from those shown (no redraw otherwise); the columns fit the
  // first rows the list gets.
  void SetRows(std::vector<PROPERTY_ROW> rows);
  const std::vector<PROPERTY_ROW>& Rows() const { return m_rows; }

 private:
  std::vector<PROPERTY_ROW> m_rows;
};
