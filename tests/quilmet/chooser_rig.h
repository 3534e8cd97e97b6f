// The rig of the file and folder chooser tests: the real dialogs behind the window layer's file
// and folder services, fixed file icons, a scripted run, and a folder tree on disk.
//
// Thread safety: UI thread only.
#pragma once

#include <gtest/gtest.h>

#include <qwl/fileicons.h>
#include <qwl/listctrl.h>
#include <qwl/treectrl.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "quilmet/BrowseForFolder.h"
#include "quilmet/ChooserPaths.h"
#include "quilmet/ChooserResources.h"
#include "quilmet/FileDialog.h"
#include "support/temp_dir.h"

namespace quilmet::testing {

class ChooserTest : public ::testing::Test {
 protected:
  // Entries below the tree's root; a name ending in "/" is a folder, others are empty files.
  void Make(std::initializer_list<std::string> entries) {
    for (const std::string& e : entries) {
      const std::filesystem::path p = tree / e;
      if (!e.empty() && e.back() == '/') {
        std::filesystem::create_directories(p);
      } else {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p).put('x');
      }
    }
  }
  pellard::ustring Path(const std::string& name = {}) const { return tree.wide(name); }
  // The folder below the root that holds the tree ("/tmp").
  pellard::ustring TopFolder() const {
    pellard::ustring top = Path();
    while (chooser::FolderOf(top) != chooser::kRoot) top = chooser::FolderOf(top);
    return top;
  }

  qwl::testing::WindowTestEnv env;
  std::shared_ptr<qwl::FixedFileIcons> icons = std::make_shared<qwl::FixedFileIcons>();
  qwl::ScopedService<qwl::FileIcons> iconSlot{icons};
  qwl::ScopedService<qwl::FileDialogService> fileSlot{CreateFileDlgService()};
  qwl::ScopedService<qwl::FolderDialogService> folderSlot{CreateBrowseForFolderService()};
  ferrox::test::TempDir tree;
  qwl::testing::ModalScript script{env.boxes()};
};

template <class T>
T& Child(qwl::Window& dialog, int id) {
  auto* c = dynamic_cast<T*>(qwl::testing::FindControl(dialog, id));
  if (!c) throw std::runtime_error("control missing: " + std::to_string(id));
  return *c;
}

// The rows' texts as shown.
inline std::vector<std::string> Rows(qwl::Window& dialog) {
  auto& list = Child<qwl::ListCtrl>(dialog, IDC_FILE_LIST);
  std::vector<std::string> rows;
  for (int r = 0; r < list.GetItemCount(); ++r) rows.push_back(list.GetItemText(r, 0).toUtf8());
  return rows;
}

inline int SelectedRow(qwl::Window& dialog) {
  return Child<qwl::ListCtrl>(dialog, IDC_FILE_LIST).GetNextItem(-1, qwl::LVNI_SELECTED);
}

inline std::string Text(qwl::Window& dialog, int id) {
  return dialog.GetDlgItemText(id).toUtf8();
}

// The user's double tap on a row of the list, through the view's own mouse handling.
inline void DoubleTapRow(qwl::Window& dialog, int row) {
  auto& list = Child<qwl::ListCtrl>(dialog, IDC_FILE_LIST);
  QAbstractItemView* view = list.view();
  const QModelIndex index = view->model()->index(row, 0);
  view->scrollTo(index);
  QWidget* surface = view->viewport();
  const QPointF local(view->visualRect(index).center());
  const QPointF global(surface->mapToGlobal(local));
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, local, global, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(surface, &e);
  }
}

}  // namespace quilmet::testing
