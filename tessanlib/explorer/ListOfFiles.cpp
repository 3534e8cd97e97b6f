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

int CompareFileColumn(const corvel::RECEIVER_FILE& a, const corvel::RECEIVER_FILE& b, int column) {
  int c = 0;
  switch (column) {
    case 0:
      c = a.name.compareNoCase(b.name);
      break;
    case 1:
      c = a.size < b.size ? -1 : a.size > b.size ? 1 : 0;
      break;
    case 2:
      c = a.time.Compare(b.time);
      break;
    default:
      return 0;
  }
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}
