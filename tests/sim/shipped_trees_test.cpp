// The receiver trees the simulator ships speak like the receivers they stand for: each takes the
// update intervals its model supports and no shorter one (the shortest interval and its multiples
// are set, a shorter interval or one between two multiples is refused, for raw measurements and
// positions alike), and an OmniSTAR beam's nominal frequency is an L-band frequency in Hz.
#include <gtest/gtest.h>

#include <filesystem>

#include "pellard/exception.h"
#include "rcvlib/zqv/updateintervals.h"
#include "simulator/lib/paramtree.h"
#include "support_sim/pty_rig.h"

namespace {

std::vector<std::string> ShippedTrees() {
  const std::filesystem::path root = ferrox::sim::CParamTree::DefaultFile();
  std::vector<std::string> trees;
  for (const std::filesystem::path& dir : {root.parent_path(), root.parent_path() / "profiles"}) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().extension() == ".xml") trees.push_back(entry.path().string());
    }
  }
  return trees;
}

TEST(SimShippedTrees, EachTakesTheUpdateIntervalsItsModelSupports) {
  int checked = 0;
  for (const std::string& file : ShippedTrees()) {
    SCOPED_TRACE(file);
    ferrox::test::PtyRig rig;
    rig.sim.LoadTree(file);
    const std::wstring model = rig.sim.GetValue(L"/par/rcv/model").value_or(L"");
    const corvel::zqv::MODEL_UPDATE_INTERVALS& row = corvel::zqv::UpdateIntervalsOf(model);
    for (const auto& [path, shortest] : {std::pair{L"raw/msint", row.rawMs}, std::pair{L"pos/msint", row.posMs}}) {
      if (!rig.sim.GetValue(std::wstring(L"/par/") + path)) continue;
      SCOPED_TRACE(pellard::ustring(path).toUtf8());
      const auto set = [&](int interval) {
        return pellard::ustring::format(L"set,%ls,%d", path, interval);
      };
      for (const int taken : {shortest, 3 * shortest, 5000}) {
        EXPECT_EQ(rig.mate->Execute(set(taken), 0, 0, 1), L"") << taken;
        EXPECT_EQ(rig.sim.GetValue(std::wstring(L"/par/") + path), std::to_wstring(taken));
      }
      for (const int refused : {shortest / 2, shortest + shortest / 2, 0, -shortest}) {
        EXPECT_THROW(rig.mate->Execute(set(refused), 0, 0, 1), pellard::CCommException) << refused;
      }
      EXPECT_THROW(rig.mate->Execute(std::wstring(L"set,") + path + L",fast", 0, 0, 1), pellard::CCommException);
      ++checked;
    }
  }
  // The default tree's model and a faster one's are among them.
  EXPECT_GE(checked, 4);
}

TEST(SimShippedTrees, AnOmnistarBeamFrequencyIsInHertz) {
  int checked = 0;
  for (const std::string& file : ShippedTrees()) {
    SCOPED_TRACE(file);
    ferrox::sim::CParamTree tree;
    tree.Load(file);
    const ferrox::sim::CParamNode* frequency = tree.Find(L"/par/omni/beam/cfnom");
    if (!frequency) continue;
    const double hz = pellard::ustring::strtod(frequency->Value());
    EXPECT_GE(hz, 1525000000.0);
    EXPECT_LE(hz, 1560000000.0);
    ++checked;
  }
  EXPECT_GE(checked, 2);
}

}  // namespace
