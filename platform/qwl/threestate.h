// The three-state rules of check trees: a node and its descendants take a state, ancestors follow.
//
// Thread safety: free functions without shared state.
#pragma once

#include <functional>
#include <vector>

namespace qwl {

// Three-state check boxes over any tree: states 1 unchecked, 2 checked, 3 partly checked, 0 none.
// Nodes are addressed through the accessors, so the rules run on real trees and on test tables.
struct ThreeStateAccess {
  std::function<std::vector<int>(int node)> children;
  std::function<int(int node)> parent;  // -1 at the top
  std::function<int(int node)> get;
  std::function<void(int node, int state)> set;
};
// Sets the state on the node and every descendant, then recomputes the node's ancestors from
// their children, bottom up (partly checked when children differ or one is partly checked).
void ThreeStateSet(const ThreeStateAccess& a, int node, int state);
// A tap on the node's check box: unchecked becomes checked; checked and partly checked become
// unchecked; then as ThreeStateSet.
void ThreeStateTap(const ThreeStateAccess& a, int node);
// The state a node takes from its children (unchanged when no child has a check box).
int ThreeStateFromChildren(const std::vector<int>& childStates, int current);

}  // namespace qwl
