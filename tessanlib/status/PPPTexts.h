// The vocabulary of the PPP and L-band page: names of correction services, solution modes and
// reference stations by code, the status bits of each service type and the flags of a
// subscription, each one constant table read by one look-up. Texts are untranslated; the page
// passes them through the translator.
//
// Thread safety: constant data; the functions are pure.
#pragma once

#include <cstdint>
#include <vector>

#include "pellard/ustring.h"

namespace tessanlib::status::ppp {

// The service's name by its type; type 4 names the source its status bits say is in use.
pellard::ustring ServiceName(std::uint8_t type, std::uint32_t status);
// Solution mode and station of a service by code; empty for codes and types without a name.
pellard::ustring SolutionName(std::uint8_t type, std::uint16_t code);
pellard::ustring StationName(std::uint8_t type, std::uint16_t code);
// The names of the set bits of the service's status table, in table order.
std::vector<pellard::ustring> StatusNames(std::uint8_t type, std::uint32_t status);
// A subscription's service name, and the names of its set solution and constellation flags.
pellard::ustring SubscriptionServiceName(std::uint8_t type);
std::vector<pellard::ustring> SubscriptionSolutionNames(std::uint8_t type, std::uint16_t flags);
std::vector<pellard::ustring> SubscriptionConstellationNames(std::uint16_t flags);

}  // namespace tessanlib::status::ppp
