#include "simulator/lib/scenario/scenario.h"

namespace ferrox::sim {

bool LoadScenario(const std::string& path, Scenario&, std::string& error) {
  error = path + ": scenario files are not read yet";
  return false;
}

}  // namespace ferrox::sim
