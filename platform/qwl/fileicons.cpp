/*
 * Finds small icons for files and folders and keeps them in one image list shared by the whole
 * process. SmallIconIndex asks the current icon service for a picture and its key, and adds the
 * picture only when the key is new, so paths of one kind share an index. When the service is
 * replaced the list is emptied, and indexes handed out before no longer hold.
 */
#include "qwl/fileicons.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <map>

#include "qwl/draw.h"
#include "qwl/drawnicon.h"
#include "qwl/qtext.h"
#include "qwl/screen.h"

namespace qwl {

namespace {

class ShellFileIcons final : public FileIcons {
 public:
  FileIcon Icon(std::wstring_view path, bool folder) override {
    const QFileInfo info(ToQ(path));
    // The provider picks a picture by kind, so the kind is the key: folders, or files by extension.
    const QString key = folder ? QStringLiteral("folder") : QStringLiteral("file:") + info.suffix().toLower();
    return {key, m_provider.icon(info)};
  }

 private:
  QFileIconProvider m_provider;
};

QIcon Drawn(const IconDrawing& draw) {
  const IconResource r = DrawnIcon(draw);
  QIcon icon;
  // Each size is drawn afresh rather than scaled from another, which keeps the lines sharp.
  for (int side : {16, 24, 32}) icon.addPixmap(QPixmap::fromImage(r.render(side)));
  return icon;
}

const QIcon& FolderPicture() {
  // Drawn at the first call and then kept; it makes pixmaps, so the GUI application must exist by
  // then.
  static const QIcon icon = Drawn([](QPainter& p, double u) {
    p.setPen(QPen(QColor(0x8A, 0x6A, 0x10), u));
    p.setBrush(QColor(0xF2, 0xC8, 0x4B));
    p.drawPolygon(QPolygonF({QPointF(1.5 * u, 3.5 * u), QPointF(6 * u, 3.5 * u), QPointF(7.5 * u, 5 * u),
                             QPointF(14.5 * u, 5 * u), QPointF(14.5 * u, 13 * u), QPointF(1.5 * u, 13 * u)}));
  });
  return icon;
}

const QIcon& PagePicture() {
  static const QIcon icon = Drawn([](QPainter& p, double u) {
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), u));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(3.5 * u, 1.5 * u), QPointF(10 * u, 1.5 * u), QPointF(12.5 * u, 4 * u),
                             QPointF(12.5 * u, 14.5 * u), QPointF(3.5 * u, 14.5 * u)}));
    p.drawLine(QPointF(5.5 * u, 7 * u), QPointF(10.5 * u, 7 * u));
    p.drawLine(QPointF(5.5 * u, 9.5 * u), QPointF(10.5 * u, 9.5 * u));
  });
  return icon;
}

struct SharedList {
  ImageList list;
  std::map<QString, int> indexOfKey;
  std::shared_ptr<FileIcons> source;  // held, so that a new service never reuses its address
};

SharedList& Shared() {
  static SharedList* s = new SharedList;  // lives as long as the widgets that show it
  if (!s->list.IsCreated()) {
    // The side is read once, when the list is made, and stays fixed for the list's life.
    const int side = pellard::GetSystemMetrics(SM_CXSMICON);
    s->list.Create(side, side, ILC_COLOR32 | ILC_MASK, 8, 8);
  }
  return *s;
}

}  // namespace

FileIcon FixedFileIcons::Icon(std::wstring_view, bool folder) {
  ++requests;
  return folder ? FileIcon{QStringLiteral("folder"), FolderPicture()} : FileIcon{QStringLiteral("file"), PagePicture()};
}

std::shared_ptr<FileIcons> FileIcons::CreateDefault() {
  return std::make_shared<ShellFileIcons>();
}

ImageList* SystemImageList::Small() {
  return &Shared().list;
}

int SystemImageList::SmallIconIndex(std::wstring_view path, bool folder) {
  SharedList& s = Shared();
  const std::shared_ptr<FileIcons> service = FileIconService::Get();
  if (service != s.source) {
    // List and map must be emptied together, or an old key would return an index into pictures
    // that are gone.
    s.list.Remove(-1);
    s.indexOfKey.clear();
    s.source = service;
  }
  // The service is asked even for a known kind, because the key comes with its answer; a hit saves
  // only the adding.
  FileIcon icon = service->Icon(path, folder);
  const auto found = s.indexOfKey.find(icon.key);
  if (found != s.indexOfKey.end()) return found->second;
  const int index = s.list.Add(icon.icon);
  s.indexOfKey.emplace(icon.key, index);
  return index;
}

}  // namespace qwl
