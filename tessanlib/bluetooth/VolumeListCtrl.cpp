#include "tessanlib/bluetooth/VolumeListCtrl.h"

#include <qwl/dialogtemplate.h>

#include <QAbstractItemView>
#include <algorithm>
#include <QWidget>

#include "tessanlib/bluetooth/VolumeResources.h"

namespace {
constexpr int kVolumeColumn = 1;
}  // namespace

CVolumeListCtrl::CVolumeListCtrl() = default;

CVolumeListCtrl::~CVolumeListCtrl() = default;

int CVolumeListCtrl::AddRow(std::wstring_view text, int image, std::uintptr_t data, int position) {
  const int row = InsertItem(GetItemCount(), text, image);
  if (row < 0) return row;
  SetItemData(row, data);
  QAbstractItemView* list = view();
  if (!list || !list->model()) return row;
  // The row's trackbar: its control id is the row, and the list places it over the row's volume
  // cell wherever the row goes (scrolling, resizing, column widths).
  const qwl::DWORD style = qwl::WS_CHILD | qwl::WS_VISIBLE | qwl::WS_TABSTOP;
  QWidget* widget = qwl::CreateStandardControlWidget(
      qwl::tmpl::Control(L"", row, L"msctls_trackbar32", style, 0, 0, 0, 0), list->viewport());
  auto trackbar = std::make_shared<qwl::SliderCtrl>();
  if (!widget || !trackbar->Attach(widget, row, style)) {
    delete widget;
    return row;
  }
  trackbar->SetRange(0, tessanlib::bluetooth::kMaxVolume);
  trackbar->SetPos(position);
  list->setIndexWidget(list->model()->index(row, kVolumeColumn), widget);
  m_trackbars.insert(m_trackbars.begin() + row, std::move(trackbar));
  return row;
}

void CVolumeListCtrl::DeleteAllRows() {
  m_trackbars.clear();
  DeleteAllItems();
}

void CVolumeListCtrl::FitVolumeColumn(int minWidth) {
  QAbstractItemView* list = view();
  if (!list) return;
  const int room = list->viewport()->width();
  const int volume = std::max(minWidth, room - GetColumnWidth(0));
  if (GetColumnWidth(0) + volume > room) SetColumnWidth(0, std::max(0, room - volume));
  SetColumnWidth(kVolumeColumn, volume);
}

qwl::SliderCtrl* CVolumeListCtrl::Trackbar(int row) const {
  return row >= 0 && row < static_cast<int>(m_trackbars.size()) ? m_trackbars[std::size_t(row)].get() : nullptr;
}

qwl::LRESULT CVolumeListCtrl::WindowProc(qwl::UINT msg, qwl::WPARAM wParam, qwl::LPARAM lParam) {
  if (msg != qwl::WM_HSCROLL) return CMFCBase<qwl::ListCtrl>::WindowProc(msg, wParam, lParam);
  const qwl::LRESULT result = CMFCBase<qwl::ListCtrl>::WindowProc(msg, wParam, lParam);
  // A release reports its position and then the end of the track: only the end is told, so one
  // change of the user's is one change of the receiver's.
  if (qwl::LOWORD(wParam) != qwl::TB_ENDTRACK) return result;
  for (std::size_t row = 0; row < m_trackbars.size(); ++row) {
    qwl::SliderCtrl& trackbar = *m_trackbars[row];
    if (qwl::ParamFromHandle(trackbar.m_hWnd) != static_cast<std::uintptr_t>(lParam)) continue;
    if (qwl::Window* parent = GetParent()) {
      parent->SendMessage(WM_VOLUME_NOTICE, kCodeReleased,
                          qwl::MAKELPARAM(trackbar.GetPos(), static_cast<int>(row)));
    }
    break;
  }
  return result;
}
