// The window layer's files include one another without a circle: a file and its header count as
// one node, so a source that includes a header whose own files include it back is a cycle too.
// New controls are new files, and this keeps them from pulling the window base up to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>
#include "support/source_dirs.h"

namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::set<std::string>>;

// The layer's folder in the source tree.
fs::path LayerFolder() {
  return fs::path(ferrox::test::SourceDir()) / "platform" / "qwl";
}

Graph ReadGraph(const fs::path& folder) {
  static const std::regex include(R"re(^\s*#\s*include\s*[<"]qwl/([A-Za-z0-9_]+)\.h[>"])re");
  Graph g;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const fs::path& p = entry.path();
    if (p.extension() != ".h" && p.extension() != ".cpp") continue;
    const std::string node = p.stem().string();
    auto& edges = g[node];
    std::ifstream in(p);
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (std::regex_search(line, m, include) && m[1] != node) edges.insert(m[1]);
    }
  }
  return g;
}

// A cycle as the list of its nodes (empty when the graph has none).
std::vector<std::string> FindCycle(const Graph& g) {
  std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
  std::vector<std::string> path, cycle;
  std::function<bool(const std::string&)> visit = [&](const std::string& v) {
    state[v] = 1;
    path.push_back(v);
    if (auto it = g.find(v); it != g.end()) {
      for (const std::string& w : it->second) {
        if (state[w] == 1) {
          cycle.assign(std::find(path.begin(), path.end(), w), path.end());
          cycle.push_back(w);
          return true;
        }
        if (state[w] == 0 && visit(w)) return true;
      }
    }
    path.pop_back();
    state[v] = 2;
    return false;
  };
  for (const auto& [v, edges] : g) {
    if (state[v] == 0 && visit(v)) return cycle;
  }
  return {};
}

std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += (s.empty() ? "" : " -> ") + x;
  return s;
}

TEST(IncludeGraph, FindsACycleWhereThereIsOne) {
  const struct {
    Graph graph;
    std::string cycle;
  } cases[] = {
      {{{"window", {"hooks"}}, {"hooks", {}}}, ""},
      {{{"window", {"controls"}}, {"controls", {"listctrl"}}, {"listctrl", {"controls"}}},
       "controls -> listctrl -> controls"},
      {{{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}}, ""},
      {{{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}, "a -> b -> c -> a"},
  };
  for (const auto& c : cases) EXPECT_EQ(Join(FindCycle(c.graph)), c.cycle);
}

TEST(IncludeGraph, TheWindowLayerHasNoCircle) {
  const fs::path folder = LayerFolder();
  ASSERT_TRUE(fs::exists(folder / "window.h")) << folder;
  const Graph g = ReadGraph(folder);
  EXPECT_EQ(Join(FindCycle(g)), "");
  // The window base sits below every control family and knows only the registry.
  for (const char* family : {"button", "edit", "static", "combobox", "listbox", "listctrl", "treectrl"}) {
    EXPECT_EQ(g.at("window").count(family), 0u) << family;
    EXPECT_EQ(g.at(family).count("windowclass"), 1u) << family << " registers its class";
  }
  EXPECT_EQ(g.at("windowclass").count("window"), 0u);
  EXPECT_EQ(g.at("hooks").count("window"), 0u);
}

}  // namespace
