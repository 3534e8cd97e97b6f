/*
 * Parses the text and then checks the root's type, so that after true a caller can look up members
 * directly; error is written on failure alone.
 */
#include "simulator/lib/modems/statejson.h"

#include <rapidjson/error/en.h>

namespace ferrox::sim {

bool ParseStateObject(const std::string& json, rapidjson::Document& doc, std::string_view what, std::string& error) {
  doc.Parse(json.c_str(), json.size());
  if (doc.HasParseError()) {
    error = std::string("not JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()) + " at byte " +
            std::to_string(doc.GetErrorOffset());
    return false;
  }
  // "[1]" parses without error but stops here.
  if (!doc.IsObject()) {
    error = "not a JSON object of " + std::string(what);
    return false;
  }
  return true;
}

}  // namespace ferrox::sim
