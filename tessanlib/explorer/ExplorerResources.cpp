#include "tessanlib/explorer/ExplorerResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/listctrl.h>
#include <qwl/menu.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include <QPainter>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::explorer {

namespace {

using namespace qwl::tmpl;

constexpr qwl::DWORD kExplorerResourcesPageStyle = qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT;

const pellard::StringRow kExplorerResourcesStrings[] = {{IDS_EXPLORER, L"File Explorer"}};

qwl::DialogTemplate FtpPushTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_FTP_PUSH, 134, 120, L"FTP Push", kExplorerResourcesPageStyle);
  auto& c = t.controls;
  c.push_back(AutoCheckBox(L"Enable File Transfer", IDC_FTP_PUSH_ENABLE, 4, 6, 126, 10));
  c.push_back(LText(L"Folder:", IDC_FTP_PUSH_FOLDER_LABEL, 4, 24, 126, 8));
  c.push_back(EditText(IDC_FTP_PUSH_FOLDER, 4, 34, 104, 13, qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP));
  c.push_back(PushButton(L"...", IDC_FTP_PUSH_ACCOUNT, 112, 34, 18, 13));
  c.push_back(LText(L"Error:", IDC_FTP_PUSH_ERROR_LABEL, 4, 54, 126, 8));
  c.push_back(EditText(IDC_FTP_PUSH_ERROR, 4, 64, 126, 13, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY));
  qwl::ControlTemplate multi = PushButton(L"Multi FTP Push Settings", IDC_FTP_PUSH_MULTI, 4, 86, 126, 14);
  multi.style &= ~qwl::WS_VISIBLE;
  c.push_back(multi);
  return t;
}

// The files page holds no controls: its panes fill it.
qwl::DialogTemplate ExplorerResourcesFilesTemplate() {
  return Dialog(IDD_EXPLORER_FILES, 134, 120, L"Files", kExplorerResourcesPageStyle);
}

// The file list pane: the path line above the list.
qwl::DialogTemplate FilesViewTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_EXPLORER_FILES_VIEW, 90, 120, L"", qwl::WS_CHILD | qwl::DS_SETFONT);
  t.controls.push_back(EditText(IDC_EXPLORER_PATH, 0, 0, 90, 12, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY));
  t.controls.push_back(Control(L"", IDC_EXPLORER_LIST, L"SysListView32",
                               kChild | qwl::WS_BORDER | qwl::WS_TABSTOP | qwl::LVS_REPORT | qwl::LVS_OWNERDATA, 0,
                               13, 90, 107));
  return t;
}

// A pane of the files page's right column: one list of the style given that fills it.
qwl::DialogTemplate DrivePaneTemplate(qwl::UINT id, qwl::DWORD listStyle) {
  qwl::DialogTemplate t = Dialog(id, 40, 40, L"", qwl::WS_CHILD | qwl::DS_SETFONT);
  t.controls.push_back(Control(L"", IDC_DRIVE_LIST, L"SysListView32",
                               kChild | qwl::WS_BORDER | qwl::WS_TABSTOP | listStyle, 0, 0, 40, 40));
  return t;
}

// The USB stick's information: a list that fills the dialog.
qwl::DialogTemplate UmsDeviceInfoTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_UMS_DEVICE_INFO, 155, 180, L"UMS Device Info");
  t.controls.push_back(Control(L"", IDC_UMS_INFO_LIST, L"SysListView32",
                               kChild | qwl::WS_BORDER | qwl::WS_TABSTOP | qwl::LVS_REPORT | qwl::LVS_SINGLESEL, 0,
                               0, 155, 180));
  return t;
}

void DrawExplorerIcon(QPainter& p, double u) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.0 * u));
  p.setBrush(QColor(0xF2, 0xD4, 0x8A));
  p.drawRect(QRectF(2 * u, 5 * u, 12 * u, 8 * u));
  p.drawRect(QRectF(2 * u, 3 * u, 5 * u, 2 * u));
}

void DrawAccountIcon(QPainter& p, double u) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.0 * u));
  p.setBrush(QColor(0xC8, 0xDC, 0xF0));
  p.drawEllipse(QRectF(5 * u, 2 * u, 6 * u, 6 * u));
  p.drawRect(QRectF(3 * u, 9 * u, 10 * u, 5 * u));
}

qwl::DialogTemplate ExplorerResourcesProgressTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_PROGRESS, 160, 72, L"");
  auto& c = t.controls;
  c.push_back(GroupBox(L"Progress", IDC_PROGRESS_GROUP, 2, 2, 156, 68));
  c.push_back(LText(L"", IDC_PROGRESS_TEXT, 8, 14, 144, 9));
  c.push_back(Control(L"", IDC_PROGRESS_BAR, L"msctls_progress32", kChild | qwl::WS_BORDER, 8, 26, 144, 11));
  c.push_back(LText(L"Elapsed Time:", IDC_ELAPSED_LABEL, 8, 42, 60, 9));
  c.push_back(LText(L"", IDC_ELAPSED, 70, 42, 60, 9));
  c.push_back(LText(L"Time Left:", IDC_REMAINING_LABEL, 8, 54, 60, 9));
  c.push_back(LText(L"", IDC_REMAINING, 70, 54, 60, 9));
  return t;
}

// The copy dialogs share one layout; only the caption differs.
qwl::DialogTemplate CopyJobTemplate(qwl::UINT id, const wchar_t* caption) {
  qwl::DialogTemplate t = Dialog(id, 155, 96, caption);
  auto& c = t.controls;
  c.push_back(LText(L"", IDC_COPY_STATUS, 4, 4, 147, 26));
  c.push_back(Control(L"", IDC_COPY_FILE_BAR, L"msctls_progress32", kChild | qwl::WS_BORDER, 4, 32, 147, 10));
  c.push_back(LText(L"Total Progress:", IDC_COPY_TOTAL_LABEL, 4, 46, 147, 9));
  c.push_back(Control(L"", IDC_COPY_TOTAL_BAR, L"msctls_progress32", kChild | qwl::WS_BORDER, 4, 56, 147, 10));
  c.push_back(LText(L"Elapsed:", IDC_COPY_ELAPSED_LABEL, 4, 72, 50, 9));
  c.push_back(LText(L"", IDC_COPY_ELAPSED, 56, 72, 95, 9));
  c.push_back(LText(L"Remaining:", IDC_COPY_REMAINING_LABEL, 4, 84, 50, 9));
  c.push_back(LText(L"", IDC_COPY_REMAINING, 56, 84, 95, 9));
  return t;
}

// A page with a folded corner: a file row.
void DrawFileIcon(QPainter& p, double u) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.0 * u));
  p.setBrush(QColor(0xFA, 0xFA, 0xF0));
  const QPointF outline[] = {{3 * u, 1.5 * u}, {10 * u, 1.5 * u}, {13 * u, 4.5 * u}, {13 * u, 14.5 * u}, {3 * u, 14.5 * u}};
  p.drawPolygon(outline, 5);
  p.drawLine(QPointF(10 * u, 1.5 * u), QPointF(10 * u, 4.5 * u));
  p.drawLine(QPointF(10 * u, 4.5 * u), QPointF(13 * u, 4.5 * u));
}

// The drives: a memory chip, a card with a cut corner, a stick with its plug, a greyed drive.
void DrawDriveBody(QPainter& p, double u, QColor fill) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.0 * u));
  p.setBrush(fill);
}
void DrawMemoryIcon(QPainter& p, double u) {
  DrawDriveBody(p, u, QColor(0x4A, 0x6F, 0x8F));
  p.drawRect(QRectF(3.5 * u, 3.5 * u, 9 * u, 9 * u));
  for (int i = 0; i < 3; ++i) {
    const double x = (5.5 + 2.5 * i) * u;
    p.drawLine(QPointF(x, 1.5 * u), QPointF(x, 3.5 * u));
    p.drawLine(QPointF(x, 12.5 * u), QPointF(x, 14.5 * u));
  }
}
void DrawCardIcon(QPainter& p, double u) {
  DrawDriveBody(p, u, QColor(0x3C, 0x8D, 0x5A));
  const QPointF outline[] = {{4 * u, 1.5 * u}, {12 * u, 1.5 * u}, {12 * u, 14.5 * u}, {2 * u, 14.5 * u}, {2 * u, 3.5 * u}};
  p.drawPolygon(outline, 5);
}
void DrawStickIcon(QPainter& p, double u) {
  DrawDriveBody(p, u, QColor(0x9A, 0x5B, 0xB5));
  p.drawRect(QRectF(4 * u, 5.5 * u, 8 * u, 9 * u));
  p.setBrush(QColor(0xD0, 0xD0, 0xD0));
  p.drawRect(QRectF(5.5 * u, 1.5 * u, 5 * u, 4 * u));
}
void DrawOffIcon(QPainter& p, double u) {
  DrawDriveBody(p, u, QColor(0xC0, 0xC0, 0xC0));
  p.drawRect(QRectF(2.5 * u, 4.5 * u, 11 * u, 7 * u));
}

std::shared_ptr<qwl::MenuModel> ExplorerResourcesFilesMenu() {
  return qwl::BuildMenu({{L"", 0, qwl::MF_POPUP,
                          {
                              {L"Refresh", ID_FILES_REFRESH},
                              {L"", 0, qwl::MF_SEPARATOR},
                              {L"Delete", ID_FILES_DELETE},
                              {L"", 0, qwl::MF_SEPARATOR},
                              {L"Download", ID_FILES_DOWNLOAD},
                              {L"Upload", ID_FILES_UPLOAD},
                              {L"Copy to UMS", ID_FILES_COPY_UMS},
                              {L"", 0, qwl::MF_SEPARATOR},
                              {L"Mode of operation",
                               0,
                               qwl::MF_POPUP,
                               {{L"Normal", ID_FILES_MODE_NORMAL}, {L"Deleted Files Recovery", ID_FILES_MODE_RECOVERY}}},
                          }}});
}

std::shared_ptr<qwl::MenuModel> DriveMenu() {
  return qwl::BuildMenu({{L"", 0, qwl::MF_POPUP,
                          {
                              {L"Current Drive",
                               0,
                               qwl::MF_POPUP,
                               {{L"Auto", ID_DRIVE_CURRENT_AUTO},
                                {L"/blk/b", ID_DRIVE_CURRENT_B},
                                {L"/blk/c", ID_DRIVE_CURRENT_C},
                                {L"/blk/d", ID_DRIVE_CURRENT_D}}},
                              {L"", 0, qwl::MF_SEPARATOR},
                              {L"Delete All Files", ID_DRIVE_DELETE_ALL},
                              {L"Format", ID_DRIVE_FORMAT},
                              {L"Mount",
                               0,
                               qwl::MF_POPUP,
                               {{L"Mount", ID_DRIVE_MOUNT}, {L"Unmount", ID_DRIVE_UNMOUNT}, {L"Export", ID_DRIVE_EXPORT}}},
                              {L"Check",
                               0,
                               qwl::MF_POPUP,
                               {{L"Auto Check", ID_DRIVE_AUTO_CHECK},
                                {L"", 0, qwl::MF_SEPARATOR},
                                {L"Start", ID_DRIVE_CHECK_START},
                                {L"Stop", ID_DRIVE_CHECK_STOP}}},
                          }}});
}

qwl::DialogTemplate FtpAccountTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_FTP_ACCOUNT, 160, 96, L"FTP Account");
  auto& c = t.controls;
  const struct {
    qwl::UINT label, edit;
    const wchar_t* text;
    qwl::DWORD style;
  } rows[] = {{IDC_FTP_ADDRESS_LABEL, IDC_FTP_ADDRESS, L"IP Address:", 0},
              {IDC_FTP_LOGIN_LABEL, IDC_FTP_LOGIN, L"Login:", 0},
              {IDC_FTP_PASSWORD_LABEL, IDC_FTP_PASSWORD, L"Password:", qwl::ES_PASSWORD}};
  int y = 4;
  for (const auto& r : rows) {
    c.push_back(LText(r.text, int(r.label), 4, y, 152, 9));
    c.push_back(EditText(int(r.edit), 4, y + 10, 152, 12, qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP | r.style));
    y += 26;
  }
  c.push_back(CText(L"This account is used for both FTP Push and RINEX.", IDC_FTP_NOTE, 4, y, 152, 16));
  return t;
}

}  // namespace

void EnsureExplorerResources() {
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kExplorerResourcesStrings);
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      module->AddTemplate(ExplorerResourcesProgressTemplate());
      module->AddTemplate(FtpAccountTemplate());
      module->AddTemplate(UmsDeviceInfoTemplate());
      module->AddTemplate(FtpPushTemplate());
      module->AddTemplate(ExplorerResourcesFilesTemplate());
      module->AddTemplate(FilesViewTemplate());
      // The drive list's large icons, and the drive information's owner-data names and values.
      module->AddTemplate(DrivePaneTemplate(IDD_EXPLORER_DRIVE_VIEW, qwl::LVS_ICON | qwl::LVS_SINGLESEL |
                                                                         qwl::LVS_SHOWSELALWAYS | qwl::LVS_AUTOARRANGE));
      module->AddTemplate(DrivePaneTemplate(IDD_EXPLORER_DRIVE_INFO, qwl::LVS_REPORT | qwl::LVS_OWNERDATA |
                                                                         qwl::LVS_OWNERDRAWFIXED | qwl::LVS_NOSORTHEADER));
      module->AddMenu(IDR_EXPLORER_DRIVE_MENU, std::make_shared<qwl::MenuTemplate>(DriveMenu()));
      module->AddTemplate(CopyJobTemplate(IDD_COPY_FILES, L"Downloading"));
      module->AddTemplate(CopyJobTemplate(IDD_COPY_FILES_UMS, L"Copying"));
      module->AddMenu(IDR_EXPLORER_FILES_MENU, std::make_shared<qwl::MenuTemplate>(ExplorerResourcesFilesMenu()));
      module->AddIcon(IDI_EXPLORER_FILE, qwl::DrawnIcon(&DrawFileIcon));
      module->AddIcon(IDI_DRIVE_MEMORY, qwl::DrawnIcon(&DrawMemoryIcon));
      module->AddIcon(IDI_DRIVE_CARD, qwl::DrawnIcon(&DrawCardIcon));
      module->AddIcon(IDI_DRIVE_STICK, qwl::DrawnIcon(&DrawStickIcon));
      module->AddIcon(IDI_DRIVE_OFF, qwl::DrawnIcon(&DrawOffIcon));
      module->AddIcon(IDI_EXPLORER, qwl::DrawnIcon(&DrawExplorerIcon));
      module->AddIcon(IDI_FTP_ACCOUNT, qwl::DrawnIcon(&DrawAccountIcon));
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::explorer
