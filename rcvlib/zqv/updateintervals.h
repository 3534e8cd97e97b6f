// The shortest update intervals each receiver model supports, for raw measurements and for
// positions: 1000 ms divided by the model's highest output rate in Hz. No receiver command reports
// them, so they are the models' data; a model not listed supports 20 Hz (50 ms).
//
// Models are named by masks ("WQ*7"), matched as the periphery registry matches its receivers:
// "*" and "?" wildcards, letter case ignored, the first matching row wins.
//
// Thread safety: constant data.
#pragma once

#include <string_view>

namespace corvel::zqv {

struct MODEL_UPDATE_INTERVALS {
  std::wstring_view model;  // a mask of model names
  int rawMs;                // the shortest raw-measurement interval
  int posMs;                // the shortest position interval
};

inline constexpr int kDefaultShortestIntervalMs = 50;

inline constexpr MODEL_UPDATE_INTERVALS kModelUpdateIntervals[] = {
    {L"Arvex Q5", 10, 10},
    {L"PLX6", 10, 10},
    {L"WQ*7", 10, 10},
    {L"Arvex Q7", 10, 10},
    {L"NODE-W8", 20, 20},
    {L"KLT*8", 20, 20},
};

// The row of the model (as CZqvReceiverMate::GetModel names it), or the default row (both
// intervals kDefaultShortestIntervalMs, an empty mask) for a model the table lacks.
const MODEL_UPDATE_INTERVALS& UpdateIntervalsOf(std::wstring_view model);

}  // namespace corvel::zqv
