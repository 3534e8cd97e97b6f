// The tracking pages' settings whose value is more than one row kind holds: the antenna
// reference point's offset from the marker and an antenna's phase-centre offset, the base's
// reference positions, the antenna database's ids and the Kelda engine's initial angles.
#include <array>
#include <vector>

#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/postext.h"
#include "rcvlib/zqv/text.h"

namespace corvel {

namespace {

template <class Position, class Parse>
Position ReadPosition(CZqvReceiverMate& mate, const mate::PARAM& row, Parse parse, const mate::ParamArg& arg = {}) {
  const pellard::ustring text = mate.Get<pellard::ustring>(row, arg);
  Position position;
  if (!parse(text, position)) mate::ThrowOutOfRange(mate::ReadCommand(row, arg));
  return position;
}

bool ParseXyz(std::wstring_view text, zqv::POS_XYZ& out) {
  return zqv::ParsePosXyz(text, false, out);
}

}  // namespace

std::vector<pellard::ustring> CZqvReceiverMate::GetAntennaIds() {
  std::vector<pellard::ustring> ids;
  ParseListing(Execute(L"list,/par/antdb/ids/id", ISession::CACHE_ALWAYS, 0, ISession::FLAG_CHECKSUM), ids);
  return ids;
}

zqv::POS_NEH CZqvReceiverMate::GetAntennaL1Offset(std::wstring_view id) {
  return ReadNeh(mate::P::AntennaL1Offset, mate::ParamArg::Name(id));
}

zqv::POS_XYZ CZqvReceiverMate::GetRinexAntennaPosition() {
  zqv::POS_XYZ position;
  if (!zqv::ParsePosXyz(Get<pellard::ustring>(mate::P::RinexAntennaPosition), true, position)) return {};
  return position;
}

void CZqvReceiverMate::SetRinexAntennaPosition(const zqv::POS_XYZ& position) {
  Set(mate::P::RinexAntennaPosition, {}, zqv::FormatPosXyz(position, true));
}

zqv::POS_XYZ CZqvReceiverMate::ReadXyz(const mate::PARAM& row, const mate::ParamArg& arg) {
  return ReadPosition<zqv::POS_XYZ>(*this, row, &ParseXyz, arg);
}
zqv::POS_GEO CZqvReceiverMate::ReadGeo(const mate::PARAM& row, const mate::ParamArg& arg) {
  return ReadPosition<zqv::POS_GEO>(*this, row, &zqv::ParsePosGeo, arg);
}
void CZqvReceiverMate::SetCurRefPointArpXyz(const zqv::POS_XYZ& p) {
  Set(mate::P::CurRefPointArpXyz, {}, zqv::FormatPosXyz(p, false));
}
void CZqvReceiverMate::SetCurRefPointArpGeo(const zqv::POS_GEO& p) {
  Set(mate::P::CurRefPointArpGeo, {}, zqv::FormatPosGeo(p));
}
void CZqvReceiverMate::SetCurRefPointPosXyz(const zqv::POS_XYZ& p) {
  Set(mate::P::CurRefPointPosXyz, {}, zqv::FormatPosXyz(p, false));
}
void CZqvReceiverMate::SetCurRefPointPosGeo(const zqv::POS_GEO& p) {
  Set(mate::P::CurRefPointPosGeo, {}, zqv::FormatPosGeo(p));
}

zqv::POS_XYZ CZqvReceiverMate::GetRefArpXyz() {
  return ReadPosition<zqv::POS_XYZ>(*this, mate::P::RefArpXyzRead, &ParseXyz);
}
zqv::POS_GEO CZqvReceiverMate::GetRefArpGeo() {
  return ReadPosition<zqv::POS_GEO>(*this, mate::P::RefArpGeoRead, &zqv::ParsePosGeo);
}
zqv::POS_XYZ CZqvReceiverMate::GetRefPosXyz() {
  return ReadPosition<zqv::POS_XYZ>(*this, mate::P::RefPosXyzRead, &ParseXyz);
}
zqv::POS_GEO CZqvReceiverMate::GetRefPosGeo() {
  return ReadPosition<zqv::POS_GEO>(*this, mate::P::RefPosGeoRead, &zqv::ParsePosGeo);
}
void CZqvReceiverMate::SetRefArpXyz(const zqv::POS_XYZ& position) {
  Set(mate::P::RefArpXyzWrite, {}, zqv::FormatPosXyz(position, false));
}
void CZqvReceiverMate::SetRefArpGeo(const zqv::POS_GEO& position) {
  Set(mate::P::RefArpGeoWrite, {}, zqv::FormatPosGeo(position));
}
void CZqvReceiverMate::SetRefPosXyz(const zqv::POS_XYZ& position) {
  Set(mate::P::RefPosXyzWrite, {}, zqv::FormatPosXyz(position, false));
}
void CZqvReceiverMate::SetRefPosGeo(const zqv::POS_GEO& position) {
  Set(mate::P::RefPosGeoWrite, {}, zqv::FormatPosGeo(position));
}

zqv::POS_NEH CZqvReceiverMate::GetAntennaArpOffset() {
  return ReadNeh(mate::P::AntennaArpOffset, {});
}

zqv::POS_NEH CZqvReceiverMate::ReadNeh(const mate::PARAM& row, const mate::ParamArg& arg) {
  pellard::ustring text = Get<pellard::ustring>(row, arg);
  const pellard::ustring command = mate::ReadCommand(row, arg);
  std::vector<pellard::ustring> items;
  if (!zqv::StripBraces(text).first || !zqv::SplitList(text, items, L',') || items.size() != 3) {
    mate::ThrowOutOfRange(command);
  }
  std::array<double, 3> v{};
  for (std::size_t i = 0; i < 3; ++i) {
    bool ok = false;
    v[i] = pellard::strtod(items[i], &ok);
    if (!ok) mate::ThrowOutOfRange(command);
  }
  zqv::POS_NEH offset;
  offset.east = v[0];
  offset.north = v[1];
  offset.height = v[2];
  return offset;
}

void CZqvReceiverMate::SetAntennaArpOffset(const zqv::POS_NEH& offset) {
  Set(mate::P::AntennaArpOffset, {},
      pellard::ustring::format(L"{%f,%f,%f}", offset.east, offset.north, offset.height));
}

std::pair<double, double> CZqvReceiverMate::GetHeadingInitAngles() {
  pellard::ustring text = Get<pellard::ustring>(mate::P::KeldaInitAngles);
  std::vector<pellard::ustring> items;
  if (!zqv::StripBraces(text).first || !zqv::SplitList(text, items, L',') || items.size() != 2) return {0.0, 0.0};
  bool headingOk = false, inclinationOk = false;
  const double heading = pellard::strtod(items[0], &headingOk);
  const double inclination = pellard::strtod(items[1], &inclinationOk);
  if (!headingOk || !inclinationOk) return {0.0, 0.0};
  return {heading, inclination};
}

void CZqvReceiverMate::SetHeadingInitAngles(double heading, double inclination) {
  Set(mate::P::KeldaInitAngles, {}, pellard::ustring::format(L"{%f,%f}", heading, inclination));
}

}  // namespace corvel
