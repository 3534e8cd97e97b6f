// The channel table of a simulated internal modem, kept as its "allch" lines
// ("Channel: <order> ch=<index> [<MHz> MHz] FCS:<Enable|Disable>"):
//   set addch,<order>,<index>  the channel at the index of the band's frequency grid
//   set delch,<order>          the channel gone ("Error: no channel" when there is none)
//   set fcsfreq,<order>,<0|1>  its FCS flag
//   print fcsfreq,<order>,<n>  "fcsfreq=FCS:<Enable|Disable>"
//
// Thread safety: pure functions on the caller's table.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ferrox::sim::channeltable {

// The answer line to a set of the table (without CR LF); none when key is not the table's.
std::optional<std::string> Set(std::vector<std::string>& channels, unsigned band, const std::string& key,
                               const std::string& value);
// The answer to a print of the table (whole, with its line ends); none when key is not the table's.
std::optional<std::string> Print(const std::vector<std::string>& channels, const std::string& key);

}  // namespace ferrox::sim::channeltable
