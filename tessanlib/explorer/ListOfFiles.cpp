#include "tessanlib/explorer/ListOfFiles.h"

bool CListOfFiles::GetItem(int row, unsigned, ITEM& item) const {
  if (row < 0 || std::size_t(row) >= m_entries->size()) return false;
  const corvel::RECEIVER_FILE& file = (*m_entries)[std::size_t(row)];
  item.Clear();
  item.SetItem(0, file.name, 0);
  item.SetItem(1, pellard::ustring::i64toa(file.size));
  item.SetItem(2, pellard::ustring::format(L"%ls %ls", file.time.GetDateFormatW(pellard::LOCALE_USER_DEFAULT, 1),
                                           file.time.GetTimeFormatW(pellard::LOCALE_USER_DEFAULT, 0)));
  return true;
}
