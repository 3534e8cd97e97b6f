/*
 * Writes a reference point sent in Cartesian or geographic form and keeps both forms in step.
 * SplitReferencePath recognises the four accepted paths for both the test and the handler. The
 * handler parses the form that was sent, computes the other, and stores the two together.
 */
#include <array>
#include <string>

#include "rcvlib/zqv/postext.h"
#include "simulator/lib/commands/handlers.h"
#include "simulator/lib/errors.h"
#include "simulator/lib/sky/wgs84.h"

namespace ferrox::sim {

namespace {

// "/par/ref/arp//xyz" into "/par/ref/arp" and "xyz"; false for any other path.
bool SplitReferencePath(std::wstring_view path, std::wstring& point, std::wstring& form) {
  for (const std::wstring_view p : {L"/par/ref/arp", L"/par/ref/pos"}) {
    for (const std::wstring_view f : {L"xyz", L"geo"}) {
      // The double slash is required: "/par/ref/arp/xyz" does not match.
      if (path == std::wstring(p) + L"//" + std::wstring(f)) {
        point = p;
        form = f;
        return true;
      }
    }
  }
  return false;
}

}  // namespace

bool IsReferencePointSet(std::wstring_view args) {
  std::wstring first, rest, point, form;
  bool hasRest = false;
  SplitArguments(args, first, rest, hasRest);
  return SplitReferencePath(ResolvePath(first, L"/par/", L"").path, point, form);
}

// set,ref/arp//xyz,{W84,X,Y,Z} and set,ref/arp//geo,{W84,lat,lon,h} (also ref/pos): the point in
// the receiver's datum, held in both forms, so "print,ref/arp/gps/geo" gives the position a
// Cartesian set put there.
CommandReply HandleReferencePointSet(CommandContext& context) {
  std::wstring first, value, point, form;
  bool hasValue = false;
  SplitArguments(context.args, first, value, hasValue);
  if (!hasValue) return {false, errors::kValueMissed};
  // The result is not checked, so this relies on a path that IsReferencePointSet accepts; with any
  // other, point and form stay empty.
  SplitReferencePath(ResolvePath(first, L"/par/", context.port).path, point, form);
  CParamNode* xyzNode = context.tree.Find(point + L"/gps/xyz");
  CParamNode* geoNode = context.tree.Find(point + L"/gps/geo");
  // Both leaves must exist before either is written, otherwise one form could change without the
  // other.
  if (!xyzNode || !geoNode) return {false, errors::kWrongFirstParameter};
  corvel::zqv::POS_XYZ xyz;
  corvel::zqv::POS_GEO geo;
  // Each branch fills both xyz and geo, and a value that does not parse returns before the tree is
  // touched.
  if (form == L"xyz") {
    if (!corvel::zqv::ParsePosXyz(value, false, xyz)) return {false, errors::kValueOutOfRange};
    const std::array<double, 3> g = FromEcef(xyz.X, xyz.Y, xyz.Z);
    geo = {g[0], g[1], g[2]};
  } else {
    if (!corvel::zqv::ParsePosGeo(value, geo)) return {false, errors::kValueOutOfRange};
    const std::array<double, 3> c = ToEcef(geo.latitude, geo.longitude, geo.height);
    xyz = {c[0], c[1], c[2]};
  }
  // Even the form that was sent is written from its parsed numbers, so the stored text is the
  // formatter's and not the client's spelling.
  xyzNode->SetValueRaw(corvel::zqv::FormatPosXyz(xyz, false));
  geoNode->SetValueRaw(corvel::zqv::FormatPosGeo(geo));
  return {};
}

}  // namespace ferrox::sim
