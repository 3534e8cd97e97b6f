// The JSON object of a simulated device's state or profile file, read the one way every device
// reads it, so their errors say the same.
#pragma once

#include <string>
#include <string_view>

#include <rapidjson/document.h>

namespace ferrox::sim {

// Parses json into doc; false with error ("not JSON: ... at byte N", or "not a JSON object of
// what") when it is not a JSON object.
bool ParseStateObject(const std::string& json, rapidjson::Document& doc, std::string_view what, std::string& error);

}  // namespace ferrox::sim
