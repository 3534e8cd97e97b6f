// What the message dialogs share: a message's name with its translated description, its row in a
// message list (name, period, phase, count, flags, description) under the same columns, the
// selection helpers and the deletion question of those lists, and the schedule fields of the two
// editors with their checks.
//
// Thread safety: UI thread only.
#pragma once

#include <array>
#include <vector>

#include "pellard/ustring.h"
#include "qwl/draw.h"
#include "rcvlib/zqv/schedule.h"

namespace qwl {
class DataExchange;
class ListCtrl;
class Window;
}  // namespace qwl

namespace tessanlib::logging {

// The registry's description of a "family/name" path, translated (empty when it has none).
pellard::ustring MessageDescription(const pellard::ustring& path);
// "name (description)", or the name alone without a description.
pellard::ustring MessageTitle(const pellard::ustring& path);
// The six message columns, sized for the screen's scale.
void InsertMessageColumns(qwl::ListCtrl& list);
// The row's six texts from the message.
void FillMessageRow(qwl::ListCtrl& list, int row, const corvel::zqv::MSG& message);
// The message icon as the list's small images (made once), full-row selection and the columns.
void SetUpMessageList(qwl::ListCtrl& list, pellard::CImageList& images);
// The focused row when it is also selected, else -1; the selected rows top to bottom.
int FocusedSelectedRow(const qwl::ListCtrl& list);
std::vector<int> SelectedRows(const qwl::ListCtrl& list);
// "Confirm deletion." over the window; true for Yes.
bool ConfirmDeletion(qwl::Window& owner);

// The schedule as the editors edit it: period and phase from 0 to 90000 s, count from -256 to
// 32767, and the eight flag boxes (bits 0 to 7).
struct ScheduleFields {
  double period = 1.0;
  double phase = 0.0;
  int count = 0;
  std::array<int, 8> flags{};

  void From(const corvel::zqv::MSG_SCHEDULE& schedule);
  // The flag word of the boxes; the bits above 7 are 0.
  corvel::zqv::MSG_FLAGS FlagWord() const;
  // Exchanges the three edits and the eight boxes, with the range checks.
  void Exchange(qwl::DataExchange* pDX);
};

}  // namespace tessanlib::logging
