// The threads of this process by id with their names, and which of them are new since a list
// taken before: a window or a worker that is closed must leave none of its threads behind.
//
// Thread safety: any thread.
#pragma once

#include <dirent.h>

#include <fstream>
#include <map>
#include <string>

namespace ferrox::test {

inline std::map<std::string, std::string> Threads() {
  std::map<std::string, std::string> threads;
  if (DIR* dir = ::opendir("/proc/self/task")) {
    while (const dirent* entry = ::readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
      std::string name;
      std::getline(comm, name);
      threads[entry->d_name] = name;
    }
    ::closedir(dir);
  }
  return threads;
}

// The threads of now that were not there before, as " id:name" each; empty when none.
inline std::string NewThreads(const std::map<std::string, std::string>& before) {
  std::string out;
  for (const auto& [id, name] : Threads()) {
    // Qt's own pool, whose idle threads it ends by itself after half a minute.
    if (before.count(id) || name == "Thread (pooled)") continue;
    out += " " + id + ":" + name;
  }
  return out;
}

}  // namespace ferrox::test
