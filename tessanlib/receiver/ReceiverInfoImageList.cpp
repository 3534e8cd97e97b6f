#include "tessanlib/receiver/ReceiverInfoImageList.h"

#include <qwl/resources.h>
#include <qwl/screen.h>

#include <QPixmap>
#include <string_view>

#include "tessanlib/receiver/ReceiverInfoItem.h"
#include "tessanlib/receiver/ReceiverInfoResources.h"

namespace {

constexpr int kReceiverInfoImageListSmIconX = 49;  // SM_CXSMICON
constexpr int kReceiverInfoImageListSmIconY = 50;  // SM_CYSMICON
constexpr unsigned kReceiverInfoImageListColor32Mask = 0x21;

struct IconSource {
  std::string_view module;
  int id;
};

}  // namespace

CReceiverInfoImageList::CReceiverInfoImageList() {
  tessanlib::info::EnsureReceiverInfoResources();
  const int cx = pellard::GetSystemMetrics(kReceiverInfoImageListSmIconX);
  const int cy = pellard::GetSystemMetrics(kReceiverInfoImageListSmIconY);
  m_images.Create(cx, cy, kReceiverInfoImageListColor32Mask, 8, 1);
  namespace ids = tessanlib::info;
  const IconSource sources[] = {
      {"TessanLib", ids::ICON_RECEIVER}, {"TessanLib", ids::ICON_PROCESSOR},  {"TessanLib", ids::ICON_MEMORY},
      {"TessanLib", ids::ICON_STORAGE},  {"TessanLib", ids::ICON_POWER},      {"TessanLib", ids::ICON_VALID},
      {"TessanLib", ids::ICON_NOT_VALID}, {"Mossbank", ids::ICON_CLOCK},
  };
  for (const IconSource& source : sources) {
    const qwl::ResourceModule* module = qwl::ResourceModule::Find(source.module);
    const qwl::IconResource* icon = module ? module->FindIcon(static_cast<qwl::UINT>(source.id)) : nullptr;
    if (!icon || !icon->render) continue;
    const QIcon picture(QPixmap::fromImage(icon->render(std::max(cx, cy))));
    const int index = m_images.Add(picture);
    if (index < 0) continue;
    m_indexes[source.id] = index;
    m_icons[source.id] = picture;
  }
}

int CReceiverInfoImageList::GetImageIndex(int iconId) const {
  const auto found = m_indexes.find(iconId);
  return found == m_indexes.end() ? -1 : found->second;
}

const QIcon* CReceiverInfoImageList::GetIcon(int iconId) const {
  const auto found = m_icons.find(iconId);
  return found == m_icons.end() ? nullptr : &found->second;
}

quilmet::CListCtrlEx2::ELEMENT_PTR_ARRAY CReceiverInfoImageList::Elements(const tessanlib::info::Cell& cell) const {
  quilmet::CListCtrlEx2::ELEMENT_PTR_ARRAY elements;
  for (const tessanlib::info::Element& e : cell) {
    if (e.kind == tessanlib::info::Element::Kind::Text) {
      elements.push_back(std::make_shared<quilmet::CListCtrlEx2::STRING>(e.text));
    } else if (const QIcon* icon = GetIcon(e.icon)) {
      elements.push_back(std::make_shared<quilmet::CListCtrlEx2::ICON>(icon));
    }
  }
  return elements;
}

void CReceiverInfoImageList::AppendRow(quilmet::CListCtrlExStd& list, const CReceiverInfoItem& row) const {
  const int index = list.GetItemCount();
  if (row.icon == tessanlib::info::ICON_NONE) {
    list.InsertItem(index, L"", -1, 0, 0);
    return;
  }
  list.InsertItem(index, Elements(row.name), GetImageIndex(row.icon), static_cast<unsigned>(row.level),
                  static_cast<qwl::DWORD>(row.id));
  list.SetItemText(index, 1, Elements(row.value));
}
