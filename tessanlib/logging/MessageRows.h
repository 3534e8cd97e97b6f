// How the message dialogs show a message: its name with its translated description, and its row
// in a message list (name, period, phase, count, flags, description) under the same columns.
//
// Thread safety: UI thread only.
#pragma once

#include "pellard/ustring.h"
#include "rcvlib/zqv/schedule.h"

namespace qwl {
class ListCtrl;
}

namespace tessanlib::logging {

// The registry's description of a "family/name" path, translated (empty when it has none).
pellard::ustring MessageDescription(const pellard::ustring& path);
// "name (description)", or the name alone without a description.
pellard::ustring MessageTitle(const pellard::ustring& path);
// The six message columns, sized for the screen's scale.
void InsertMessageColumns(qwl::ListCtrl& list);
// The row's six texts from the message.
void FillMessageRow(qwl::ListCtrl& list, int row, const corvel::zqv::MSG& message);

}  // namespace tessanlib::logging
