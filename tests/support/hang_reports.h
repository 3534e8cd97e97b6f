// What a test rig knows when a test hangs: rigs that hold state a hang report needs (a test clock's
// sleepers and counts) register a describer; the hang guard prints every describer's text.
//
// Thread safety: any thread; a describer runs on the reporting thread and must not wait on locks
// the hung threads may hold (try them).
#pragma once

#include <functional>
#include <string>

namespace ferrox::test {

int AddHangReporter(std::function<std::string()> describe);
void RemoveHangReporter(int id);
// Every registered describer's text, one after another.
std::string HangReports();

}  // namespace ferrox::test
