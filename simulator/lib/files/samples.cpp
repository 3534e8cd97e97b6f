#include "simulator/lib/files/samples.h"

namespace ferrox::sim {

void FillFileStore(CFileStore&, const Scenario&) {}

}  // namespace ferrox::sim
