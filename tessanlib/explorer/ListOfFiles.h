// CListOfFiles: the owner-data list of the receiver's files: name, size in bytes and date, read
// from the rows its view keeps.
//
// Thread safety: UI thread only.
#pragma once

#include <vector>

#include "quilmet/ListCtrlEx2.h"
#include "rcvlib/mate/mate.h"

// The list's columns in order: name (without regard to case), size, date.
inline constexpr int kFileColumns = 3;
// How two files compare in a column: -1, 0 or 1; 0 for a column outside the list.
int CompareFileColumn(const corvel::RECEIVER_FILE& a, const corvel::RECEIVER_FILE& b, int column);

class CListOfFiles : public quilmet::CListCtrlEx2 {
 public:
  explicit CListOfFiles(const std::vector<corvel::RECEIVER_FILE>* entries) : m_entries(entries) {}

  bool GetItem(int row, unsigned state, ITEM& item) const override;

 private:
  const std::vector<corvel::RECEIVER_FILE>* m_entries;
};
