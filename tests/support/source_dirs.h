// Folders of the source tree that tests read in place. They come from one translation unit so that
// no other test object holds an absolute path: the compiler cache then serves any checkout.
#pragma once

namespace ferrox::test {

// The root of the source tree (this file's own place is no guide: the compiler cache hands the
// compiler paths relative to the build folder).
const char* SourceDir();
// The shipped data/ folder (the XML registries, driver templates and help texts).
const char* ShippedDataDir();

}  // namespace ferrox::test
