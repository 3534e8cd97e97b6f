// CListOfFiles: the owner-data list of the receiver's files: name, size in bytes and date, read
// from the rows its view keeps.
//
// Thread safety: UI thread only.
#pragma once

#include <vector>

#include "quilmet/ListCtrlEx2.h"
#include "rcvlib/mate/mate.h"

class CListOfFiles : public quilmet::CListCtrlEx2 {
 public:
  explicit CListOfFiles(const std::vector<corvel::RECEIVER_FILE>* entries) : m_entries(entries) {}

  bool GetItem(int row, unsigned state, ITEM& item) const override;

 private:
  const std::vector<corvel::RECEIVER_FILE>* m_entries;
};
