// File icons: the small icons the file and folder choosers show beside each entry, and the one
// image list that holds them (the shell's system image list).
//
// The FileIcons service answers an entry's icon and a key that names it; entries with one key
// share one image of the list, so a folder of 20,000 log files adds one image. The program asks
// QFileIconProvider; tests install FixedFileIcons, which draws one folder and one page picture
// and counts the requests.
//
// Thread safety: the service and the image list are for the UI thread; FixedFileIcons' counter
// may be read from any thread.
#pragma once

#include <qwl/services.h>

#include <pellard/ustring.h>

#include <QIcon>
#include <QString>
#include <atomic>
#include <memory>
#include <string_view>

namespace qwl {

class ImageList;

struct FileIcon {
  QString key;  // entries with the same key show the same picture
  QIcon icon;
};

class FileIcons {
 public:
  virtual ~FileIcons() = default;
  // The icon of the entry at path; folder tells what the caller found there.
  virtual FileIcon Icon(std::wstring_view path, bool folder) = 0;
  static std::shared_ptr<FileIcons> CreateDefault();
};
using FileIconService = Service<FileIcons>;

// A folder and a page picture, keyed "folder" and "file"; counts the requests.
class FixedFileIcons final : public FileIcons {
 public:
  FileIcon Icon(std::wstring_view path, bool folder) override;
  std::atomic<int> requests{0};
};

// The shared list of small file icons (SM_CXSMICON square), made on first use. Each key of the
// current FileIcons service is added once; when another service is installed the list starts
// afresh, so indices are to be asked for again rather than kept.
class SystemImageList {
 public:
  static ImageList* Small();
  // The index in Small() of path's icon.
  static int SmallIconIndex(std::wstring_view path, bool folder);
};

}  // namespace qwl
