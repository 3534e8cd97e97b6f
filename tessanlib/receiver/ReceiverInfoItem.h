// The rows of the receiver information list as the worker hands them to a window: a cell is a
// sequence of texts and icons drawn left to right; a row has an id, the icon of its group, a
// nesting level and its two cells.
//
// Thread safety: values.
#pragma once

#include <pellard/ustring.h>

#include <vector>

namespace tessanlib::info {

// Icons of the rows (their pictures belong to the window).
enum EIconId : int {
  ICON_NONE = -1,  // a separator row
  ICON_RECEIVER = 3002,
  ICON_MEMORY = 3003,
  ICON_STORAGE = 3004,
  ICON_POWER = 3005,
  ICON_PROCESSOR = 3006,
  ICON_VALID = 3474,
  ICON_NOT_VALID = 3475,
  ICON_CLOCK = 118,
};

struct Element {
  enum class Kind { Text, Icon };
  Kind kind = Kind::Text;
  pellard::ustring text;
  int icon = ICON_NONE;
  bool operator==(const Element&) const = default;
};

using Cell = std::vector<Element>;

// The cell holding the one text.
void SetText(Cell& cell, pellard::ustring text);
void AppendIcon(Cell& cell, int icon);
// The texts of the cell joined, icons left out.
pellard::ustring CellText(const Cell& cell);

}  // namespace tessanlib::info

// One row of the list. Thread safety: a value.
struct CReceiverInfoItem {
  int id = 0;
  int icon = tessanlib::info::ICON_NONE;
  int level = 0;
  tessanlib::info::Cell name;
  tessanlib::info::Cell value;
};
