// The plain simulated receiver: the default tree without what makes it the fullest of its model
// (data/simulator/profiles/small.xml). The rigs below a single window or the wire start from it,
// so that a test sees only the parameters it adds; the program as a whole meets the default tree.
#pragma once

#include <string>

#include "simulator/lib/paramtree.h"

namespace ferrox::test {

inline std::string PlainTree() { return ferrox::sim::CParamTree::DataFile("profiles/small.xml"); }

}  // namespace ferrox::test
