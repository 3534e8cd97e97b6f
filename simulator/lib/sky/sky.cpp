#include "simulator/lib/sky/sky.h"

namespace ferrox::sim {

void InstallSky(CEpochPump& pump, const Scenario&) {
  pump.Stream().SetScene(MakeSky(24));
}

}  // namespace ferrox::sim
