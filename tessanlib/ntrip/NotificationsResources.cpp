/*
 * Builds the dialog templates, menus, strings and icon of the notification screens in code and
 * adds them to the resource module. EnsureNotificationsResources is the only way in and does its
 * work on the first call; it must run before a sheet or dialog uses one of these ids. Each
 * template function returns a new template by value, with its controls in tab order and its
 * coordinates in dialog units.
 */
#include "tessanlib/ntrip/NotificationsResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/listctrl.h>
#include <qwl/menu.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include <QPainter>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::notifications {

namespace {

using namespace qwl::tmpl;

// A property page is a child window of its sheet, and the caption given in its template becomes
// the text of its tab.
constexpr qwl::DWORD kNotificationsResourcesPageStyle = qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT;
// Lets typed text run past the edit's width and makes the edit a tab stop. The read-only edits
// spell out their own styles without WS_TABSTOP.
constexpr qwl::DWORD kNotificationsResourcesEdit = qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP;

const pellard::StringRow kNotificationsResourcesStrings[] = {{IDS_NOTIFICATIONS, L"Notifications"},
                                       {IDS_NOTIF_CONFIRM_DELETION, L"Confirm deletion."},
                                       {IDS_NOTIF_WRONG_EMAIL, L"Wrong EMail."}};

// The page sizes fill the handheld's page with the platform's dialog font.
qwl::DialogTemplate AccountTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_NOTIF_ACCOUNT, 134, 140, L"Email Account", kNotificationsResourcesPageStyle);
  // This must be a reference, so that the controls land in t and not in a copy.
  auto& c = t.controls;
  c.push_back(GroupBox(L"User Information", IDC_NOTIF_USER_GROUP, 1, 1, 132, 52));
  c.push_back(LText(L"User Name:", IDC_NOTIF_USER_LABEL, 5, 15, 44, 8));
  c.push_back(EditText(IDC_NOTIF_USER, 50, 13, 78, 13, kNotificationsResourcesEdit));
  c.push_back(LText(L"Password:", IDC_NOTIF_PASSWORD_LABEL, 5, 33, 44, 8));
  c.push_back(EditText(IDC_NOTIF_PASSWORD, 50, 31, 78, 13, kNotificationsResourcesEdit | qwl::ES_PASSWORD));
  c.push_back(GroupBox(L"Outgoing Mail Server Information", IDC_NOTIF_SERVER_GROUP, 1, 58, 132, 32));
  // The summary ends at 5 + 102 = 107 and the button runs from 110 to 128, in line with the edits
  // above, which end at 50 + 78 = 128.
  c.push_back(EditText(IDC_NOTIF_SERVER_SUMMARY, 5, 70, 102, 13, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY));
  c.push_back(PushButton(L"...", IDC_NOTIF_SERVER_EDIT, 110, 70, 18, 13));
  return t;
}

qwl::DialogTemplate NotificationsResourcesServerTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_NOTIF_SERVER, 134, 130, L"Outgoing Server");
  auto& c = t.controls;
  c.push_back(LText(L"Host Name:", IDC_NOTIF_HOST_LABEL, 4, 8, 50, 8));
  c.push_back(EditText(IDC_NOTIF_HOST, 56, 6, 74, 13, kNotificationsResourcesEdit));
  c.push_back(LText(L"TCP Port:", IDC_NOTIF_PORT_LABEL, 4, 26, 50, 8));
  // ES_NUMBER keeps letters from being typed but sets no range for the port.
  c.push_back(EditText(IDC_NOTIF_PORT, 56, 24, 74, 13, kNotificationsResourcesEdit | qwl::ES_NUMBER));
  c.push_back(LText(L"Authentication Method:", IDC_NOTIF_AUTH_LABEL, 4, 42, 50, 16));
  // The height of 60 includes the dropped-down list. The closed box is much lower, so the check
  // boxes at y 64 fit below it.
  c.push_back(ComboBox(IDC_NOTIF_AUTH, 56, 42, 74, 60));
  c.push_back(AutoCheckBox(L"TLS", IDC_NOTIF_TLS, 4, 64, 60, 10));
  c.push_back(AutoCheckBox(L"STARTTLS", IDC_NOTIF_STARTTLS, 68, 64, 62, 10));
  // The buttons span 26 to 76 and 80 to 130, which leaves a right margin of 4 in the 134-unit
  // dialog.
  c.push_back(DefPushButton(L"OK", qwl::IDOK, 26, 112, 50, 13));
  c.push_back(PushButton(L"Cancel", qwl::IDCANCEL, 80, 112, 50, 13));
  return t;
}

qwl::DialogTemplate EventsTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_NOTIF_EVENTS, 134, 140, L"Events", kNotificationsResourcesPageStyle);
  // At 2, 2 with a size of 130 by 136 the list leaves a border of 2 units on every side of the 134
  // by 140 page. LVS_SINGLESEL allows one selected event at most.
  t.controls.push_back(Control(L"", IDC_NOTIF_EVENTS, L"SysListView32",
                               kChild | qwl::LVS_REPORT | qwl::LVS_SINGLESEL | qwl::LVS_SHOWSELALWAYS |
                                   qwl::LVS_NOSORTHEADER | qwl::WS_BORDER | qwl::WS_TABSTOP,
                               2, 2, 130, 136));
  return t;
}

qwl::DialogTemplate NotificationsResourcesEventTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_NOTIF_EVENT, 134, 130, L"Event");
  auto& c = t.controls;
  // The id -1 serves labels that need no id of their own.
  c.push_back(LText(L"Description:", -1, 4, 4, 126, 8));
  c.push_back(EditText(IDC_NOTIF_EVENT_DESCRIPTION, 4, 14, 126, 13, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY));
  c.push_back(LText(L"Threshold:", -1, 4, 32, 126, 8));
  c.push_back(EditText(IDC_NOTIF_EVENT_THRESHOLD, 4, 42, 126, 13, kNotificationsResourcesEdit));
  // WS_GROUP opens the group and the second button joins it by not having the style, so choosing
  // one clears the other.
  c.push_back(
      AutoRadioButton(L"Notify Once", IDC_NOTIF_EVENT_ONCE, 4, 62, 126, 10, qwl::WS_GROUP | qwl::WS_TABSTOP));
  c.push_back(AutoRadioButton(L"Notify Periodically", IDC_NOTIF_EVENT_PERIODIC, 4, 76, 126, 10));
  c.push_back(DefPushButton(L"OK", qwl::IDOK, 26, 112, 50, 13));
  c.push_back(PushButton(L"Cancel", qwl::IDCANCEL, 80, 112, 50, 13));
  return t;
}

qwl::DialogTemplate WatchersTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_NOTIF_WATCHERS, 134, 140, L"Watchers", kNotificationsResourcesPageStyle);
  // There is no LVS_SINGLESEL here, unlike in the events list, so several watchers can be selected
  // at once.
  t.controls.push_back(Control(L"", IDC_NOTIF_WATCHERS, L"SysListView32",
                               kChild | qwl::LVS_REPORT | qwl::LVS_SHOWSELALWAYS | qwl::LVS_NOSORTHEADER |
                                   qwl::WS_BORDER | qwl::WS_TABSTOP,
                               2, 2, 130, 136));
  return t;
}

qwl::DialogTemplate WatcherTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_NOTIF_WATCHER, 134, 130, L"Watcher");
  auto& c = t.controls;
  c.push_back(LText(L"Id:", IDC_NOTIF_WATCHER_ID_LABEL, 4, 8, 50, 8));
  c.push_back(EditText(IDC_NOTIF_WATCHER_ID, 56, 6, 74, 13, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY));
  c.push_back(LText(L"Email:", IDC_NOTIF_WATCHER_EMAIL_LABEL, 4, 26, 50, 8));
  c.push_back(EditText(IDC_NOTIF_WATCHER_EMAIL, 56, 24, 74, 13, kNotificationsResourcesEdit));
  c.push_back(LText(L"Warning Level:", IDC_NOTIF_WATCHER_LEVEL_LABEL, 4, 44, 50, 8));
  c.push_back(ComboBox(IDC_NOTIF_WATCHER_LEVEL, 56, 42, 74, 60));
  c.push_back(DefPushButton(L"OK", qwl::IDOK, 26, 112, 50, 13));
  c.push_back(PushButton(L"Cancel", qwl::IDCANCEL, 80, 112, 50, 13));
  return t;
}

// An envelope.
void DrawNotificationsIcon(QPainter& p, double u) {
  // All coordinates scale with u. The body spans 2 to 14 across and 4 to 12 down, and the two flap
  // lines run from its top corners to (8, 9), midway across. At u = 2 the body is 24 by 16.
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.0 * u));
  p.setBrush(QColor(0xFF, 0xF4, 0xD6));
  p.drawRect(QRectF(2 * u, 4 * u, 12 * u, 8 * u));
  p.drawLine(QPointF(2 * u, 4 * u), QPointF(8 * u, 9 * u));
  p.drawLine(QPointF(14 * u, 4 * u), QPointF(8 * u, 9 * u));
}

}  // namespace

void EnsureNotificationsResources() {
  // The initializer of a static local runs once, even with several threads calling, so later calls
  // return at once and nothing is added twice. The result itself is not used.
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kNotificationsResourcesStrings);
    (void)g_TessanLibApp.GetModuleState();  // the module exists from here on
    qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName);
    if (!module) return false;
    module->AddTemplate(AccountTemplate());
    module->AddTemplate(NotificationsResourcesServerTemplate());
    module->AddTemplate(EventsTemplate());
    module->AddTemplate(NotificationsResourcesEventTemplate());
    // The command sits inside a popup, the menu's only top-level item, so code that shows it as a
    // context menu takes submenu 0. The watchers menu below is built the same way.
    module->AddMenu(IDR_NOTIF_EVENTS_MENU, std::make_shared<qwl::MenuTemplate>(qwl::BuildMenu(
                                               {{L"", 0, qwl::MF_POPUP, {{L"Edit", ID_NOTIF_EDIT}}}})));
    module->AddTemplate(WatchersTemplate());
    module->AddTemplate(WatcherTemplate());
    module->AddMenu(IDR_NOTIF_WATCHERS_MENU,
                    std::make_shared<qwl::MenuTemplate>(qwl::BuildMenu({{L"",
                                                                         0,
                                                                         qwl::MF_POPUP,
                                                                         {{L"Add", ID_NOTIF_WATCHER_ADD},
                                                                          {L"Edit", ID_NOTIF_WATCHER_EDIT},
                                                                          {L"Delete", ID_NOTIF_WATCHER_DELETE}}}})));
    module->AddIcon(IDI_NOTIFICATIONS, qwl::DrawnIcon(&DrawNotificationsIcon));
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::notifications
