// The file and folder choosers on real folders, offscreen: the file dialog listing a folder of
// 20,000 files under a three-pattern filter (each listing after a filter change), one icon request
// of the shell's icons, and the folder browser opening one level of 2,000 subfolders.
#include <benchmark/benchmark.h>

#include "offscreen_app.h"

#include <qwl/combobox.h>
#include <qwl/fileicons.h>
#include <qwl/listctrl.h>
#include <qwl/modal.h>
#include <qwl/treectrl.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "quilmet/BrowseForFolder.h"
#include "quilmet/ChooserResources.h"
#include "quilmet/FileDialog.h"

namespace {

// Times two modal choosers and one icon lookup against folder trees that are built on disk at
// first use and shared by later runs. Each dialog benchmark installs a modal hook; the hook runs
// the timing loop inside the open dialog and then ends it, so the measurement is over before the
// modal call returns. The trees are built ahead of the loops, so disk set-up is not timed. Row and
// subfolder counts are read after the loop and reported as counters.
constexpr int kFiles = 20000;
constexpr int kFolders = 2000;
constexpr const char* kKinds[] = {".ldp", ".tfi", ".tar", ".txt", ".log"};

// A folder below the temporary folder, filled once and removed at exit.
struct Tree {
  explicit Tree(const char* name) : root(std::filesystem::temp_directory_path() / name) {
    // A run that was killed leaves its folder behind, so it is removed first; otherwise stale
    // entries would add to the counts.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
  }
  ~Tree() {
    std::error_code ec;
    // The error_code overload reports a file system failure without throwing, since an exception
    // leaving a destructor would end the program.
    std::filesystem::remove_all(root, ec);
  }
  std::filesystem::path root;
};

const Tree& Files() {
  static const Tree t = [] {
    Tree tree("ferrox-bench-files");
    // The kinds take turns, so three of every five files match the dialog's filter: 12,000 of
    // 20,000.
    for (int i = 0; i < kFiles; ++i)
      std::ofstream(tree.root / ("f" + std::to_string(i) + kKinds[i % 5])).put('x');
    return tree;
  }();
  return t;
}

const Tree& Folders() {
  static const Tree t = [] {
    Tree tree("ferrox-bench-folders");
    // Each dN gets a subfolder x, so every folder of the level has a child of its own.
    for (int i = 0; i < kFolders; ++i) std::filesystem::create_directories(tree.root / ("d" + std::to_string(i)) / "x");
    return tree;
  }();
  return t;
}

pellard::ustring Wide(const std::filesystem::path& p) {
  return pellard::ustring::fromUtf8(p.string());
}

template <class T>
T* Child(qwl::Window& dialog, int id) {
  return dynamic_cast<T*>(dialog.GetDlgItem(id));
}

void BM_FileDialogListing(benchmark::State& state) {
  bench::OffscreenApp();
  const pellard::ustring folder = Wide(Files().root) + L"/";
  int rows = 0;
  const qwl::ModalHook previous = qwl::SetModalHook([&](qwl::Window& dialog) {
    auto* combo = Child<qwl::ComboBox>(dialog, quilmet::IDC_FILE_TYPE);
    for (auto _ : state) {
      // A change of filter lists the folder again.
      dialog.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(quilmet::IDC_FILE_TYPE, qwl::CBN_SELCHANGE),
                         static_cast<qwl::LPARAM>(qwl::ParamFromHandle(combo->m_hWnd)));
    }
    rows = Child<qwl::ListCtrl>(dialog, quilmet::IDC_FILE_LIST)->GetItemCount();
    static_cast<qwl::Dialog&>(dialog).EndDialog(qwl::IDCANCEL);
  });
  quilmet::CFileDialogEx(qwl::TRUE, nullptr, folder.c_str(), 0, L"Firmware|*.ldp;*.tfi;*.tar||").DoModal();
  qwl::SetModalHook(previous);
  state.counters["rows"] = rows;
}
BENCHMARK(BM_FileDialogListing)->Unit(benchmark::kMillisecond);

void BM_FileIconRequest(benchmark::State& state) {
  bench::OffscreenApp();
  const pellard::ustring folder = Wide(Files().root) + L"/f";
  int i = 0;
  for (auto _ : state) {
    // 20,000 is a multiple of 5, so number and kind still agree after the wrap: i = 20001 gives
    // f1.tfi, a file that exists.
    const pellard::ustring path = folder + pellard::ustring::i64toa(i % kFiles) + pellard::ustring::fromUtf8(kKinds[i % 5]);
    benchmark::DoNotOptimize(qwl::SystemImageList::SmallIconIndex(path, false));
    ++i;
  }
}
BENCHMARK(BM_FileIconRequest)->Unit(benchmark::kMillisecond);

void BM_FolderBrowserLevel(benchmark::State& state) {
  bench::OffscreenApp();
  pellard::ustring folder = Wide(Folders().root);
  int children = 0;
  const qwl::ModalHook previous = qwl::SetModalHook([&](qwl::Window& dialog) {
    auto* tree = Child<qwl::TreeCtrl>(dialog, quilmet::IDC_FOLDER_TREE);
    const qwl::HTREEITEM level = tree->GetSelectedItem();
    for (auto _ : state) {
      // Both calls are timed, so the figure is a collapse plus an expand.
      tree->Expand(level, qwl::TVE_COLLAPSE);
      tree->Expand(level, qwl::TVE_EXPAND);
    }
    for (qwl::HTREEITEM c = tree->GetChildItem(level); c; c = tree->GetNextSiblingItem(c)) ++children;
    static_cast<qwl::Dialog&>(dialog).EndDialog(qwl::IDCANCEL);
  });
  quilmet::BrowseForFolder(nullptr, L"Folder", 0, folder);
  qwl::SetModalHook(previous);
  state.counters["subfolders"] = children;
}
BENCHMARK(BM_FolderBrowserLevel)->Unit(benchmark::kMillisecond);

}  // namespace
