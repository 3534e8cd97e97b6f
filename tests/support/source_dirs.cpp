#include "support/source_dirs.h"

namespace ferrox::test {

const char* SourceDir() { return FERROX_SOURCE_DIR; }

const char* ShippedDataDir() { return FERROX_SHIPPED_DATA_DIR; }

}  // namespace ferrox::test
