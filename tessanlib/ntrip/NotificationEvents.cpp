/*
 * Holds the constant table of notification events and hands it out as a span, which stays valid
 * for the whole run because the table is static.
 */
#include "tessanlib/ntrip/NotificationEvents.h"

#include "rcvlib/mate/rows.h"

namespace tessanlib::notifications {

namespace {

namespace P = corvel::mate::P;

// The span takes its length from this table, so a new row needs no count changed here.
const NOTIF_EVENT_ROW kNotificationEventsEvents[] = {
    {L"Minimum Number of Tracking Satellites", &P::NotifSatMin, 0, 15, nullptr},
    {L"Minimum Charge Level of Battery A, %", &P::BatALevelMin, 0, 100, &P::BatAPeriod},
    {L"Minimum Charge Level of Battery B, %", &P::BatBLevelMin, 0, 100, &P::BatBPeriod},
    {L"Minimum Available Disk Space, MB", &P::StorageSpaceMin, 0, 1000, &P::StoragePeriod},
    {L"Maximum Base Station Offset, m", &P::PosDistMax, 0.0, 1000.0, nullptr},
};

}  // namespace

std::span<const NOTIF_EVENT_ROW> NotificationEventRows() {
  return kNotificationEventsEvents;
}

}  // namespace tessanlib::notifications
