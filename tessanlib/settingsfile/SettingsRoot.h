// CSettingsRoot: the settings tree a wizard's pages share. The parameter page's worker publishes
// it while the other pages take it on the UI thread; each takes its own reference, so a tree
// published later (the person went back and chose again) leaves the one a page holds whole.
//
// Thread safety: any thread.
#pragma once

#include <memory>
#include <mutex>
#include <utility>

#include "tessanlib/settingsfile/Dictionary.h"

class CSettingsRoot {
 public:
  std::shared_ptr<MIVO2JSON::Object> Get() const {
    std::lock_guard lock(m_mutex);
    return m_root;
  }
  void Set(std::shared_ptr<MIVO2JSON::Object> root) {
    {
      std::lock_guard lock(m_mutex);
      m_root.swap(root);
    }
    // The tree replaced goes here, outside the lock.
  }

 private:
  mutable std::mutex m_mutex;
  std::shared_ptr<MIVO2JSON::Object> m_root;
};
