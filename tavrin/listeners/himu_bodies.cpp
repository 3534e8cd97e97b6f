#include "tavrin/listeners/himu_bodies.h"

#include "pellard/matrix.h"
#include "tavrin/listeners/status_bodies.h"

namespace corvel::bodies {

HIMU_SAMPLE DecodeLC(const LCBody& body) {
  const std::uint8_t* p = body.data();
  HIMU_SAMPLE s;
  s.byte = p[0];
  s.tilt1 = -F32(p + 1);
  s.tilt2 = -F32(p + 5);
  // The unit counts its angle the other way round from north; the difference is taken in double.
  s.heading = static_cast<float>(pellard::Deg2Rad(180.0) - static_cast<double>(F32(p + 9)));
  s.word = static_cast<std::int16_t>(U16(p + 13));
  return s;
}

}  // namespace corvel::bodies
