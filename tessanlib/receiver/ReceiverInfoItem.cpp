#include "tessanlib/receiver/ReceiverInfoItem.h"

namespace tessanlib::info {

void SetText(Cell& cell, pellard::ustring text) {
  cell.clear();
  cell.push_back(Element{Element::Kind::Text, std::move(text), ICON_NONE});
}

void AppendIcon(Cell& cell, int icon) {
  cell.push_back(Element{Element::Kind::Icon, {}, icon});
}

pellard::ustring CellText(const Cell& cell) {
  pellard::ustring text;
  for (const Element& e : cell) {
    if (e.kind == Element::Kind::Text) text += e.text;
  }
  return text;
}

}  // namespace tessanlib::info
