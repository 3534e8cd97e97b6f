#include "tessanlib/logging/MessageRows.h"

#include "pellard/translator.h"
#include "qwl/listctrl.h"
#include "qwl/screen.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/logging/MessageDialogsResources.h"
#include "tessanlib/logging/MessageRegistry.h"

namespace tessanlib::logging {

pellard::ustring MessageDescription(const pellard::ustring& path) {
  const pellard::ustring description = CMessageRegistry::Instance().GetMessageDescription(path);
  return description.empty() ? description : pellard::CTranslatorInstance::Ref().Xlate(description);
}

pellard::ustring MessageTitle(const pellard::ustring& path) {
  const pellard::ustring description = MessageDescription(path);
  return description.empty() ? path : pellard::ustring::format(L"%ls (%ls)", path.c_str(), description.c_str());
}

void InsertMessageColumns(qwl::ListCtrl& list) {
  const double scale = pellard::GetScaleFactor(false);
  int col = 0;
  for (const MessageColumn& c : kMessageColumns) {
    list.InsertColumn(col++, pellard::CTranslatorInstance::Ref().Xlate(c.text), c.format,
                      qwl::RoundHalfAway(c.width * scale));
  }
}

void FillMessageRow(qwl::ListCtrl& list, int row, const corvel::zqv::MSG& message) {
  const corvel::zqv::MSG_SCHEDULE& s = message.schedule;
  list.SetItemText(row, 0, message.name);
  list.SetItemText(row, 1, pellard::ustring::fcvt(s.period, 2, false));
  list.SetItemText(row, 2, pellard::ustring::fcvt(s.phase, 2, false));
  list.SetItemText(row, 3, pellard::ustring::format(L"%d", s.count));
  list.SetItemText(row, 4, pellard::ustring::format(L"0x%X", unsigned(s.flags)));
  list.SetItemText(row, 5, MessageDescription(message.name));
}

}  // namespace tessanlib::logging
