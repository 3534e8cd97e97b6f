/*
 * Spreads a check state down a tree and then derives each ancestor from its direct children.
 */
#include "qwl/threestate.h"

namespace qwl {

// States {1, 0, 1} give 1, {2, 2} give 2, and {1, 2} or {2, 3} give 3.
int ThreeStateFromChildren(const std::vector<int>& childStates, int current) {
  bool anyUnchecked = false, anyChecked = false, anyPartly = false, any = false;
  for (int s : childStates) {
    if (s == 0) continue;
    any = true;
    anyUnchecked |= s == 1;
    anyChecked |= s == 2;
    anyPartly |= s == 3;
  }
  if (!any) return current;
  if (anyPartly || (anyUnchecked && anyChecked)) return 3;
  return anyChecked ? 2 : 1;
}

void ThreeStateSet(const ThreeStateAccess& a, int node, int state) {
  std::function<void(int)> push = [&](int n) {
    // A descendant without a check box stays without one, but its own children are still visited.
    if (a.get(n) != 0 || n == node) a.set(n, state);
    for (int c : a.children(n)) push(c);
  };
  push(node);
  // Going upwards lets each parent read children that are already final.
  for (int p = a.parent(node); p >= 0; p = a.parent(p)) {
    std::vector<int> states;
    for (int c : a.children(p)) states.push_back(a.get(c));
    const int next = ThreeStateFromChildren(states, a.get(p));
    if (next != a.get(p)) a.set(p, next);
  }
}

void ThreeStateTap(const ThreeStateAccess& a, int node) {
  ThreeStateSet(a, node, a.get(node) == 1 ? 2 : 1);
}

}  // namespace qwl
