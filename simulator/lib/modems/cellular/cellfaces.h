// What the simulated cellular modules of the makers do differently, one row per module: the
// answers to the identify commands, the vendor commands it knows (the Cinterion band mask, the
// Wavecom band list), and its activation script. Everything else is the
// one AT module (cellmodule.h).
//
// Thread safety: constant.
#pragma once

#include <span>
#include <string_view>

namespace ferrox::sim {

enum class CellMaker { Motorola, Cinterion, Telit, Wavecom };
enum class CellActivation { None, Motorola, Wavecom };  // AT+MOTAIND and "+MOTAIND: n"; "+WOT2/3", "+WEND"
enum class CellBands { None, Cinterion, Wavecom };      // AT^SCFG "Radio/Band"; AT+WMBS

struct CellFace {
  std::string_view id;  // the model id of the driver
  CellMaker maker;
  std::string_view manufacturer;  // "+CGMI" unless the state names one
  std::string_view model;         // "+CGMM"
  std::string_view ati;           // the answer to ATI and ATI0
  std::string_view identifyCommand;  // "ATI7", "ATI4" (empty: none but ATI/ATI0)
  std::string_view identifyAnswer;
  std::string_view firmware;  // "+CGMR" (Wavecom: holds its marker)
  CellActivation activation;
  CellBands bands;
};

std::span<const CellFace> CellFaces();
// The row of the model id (exact), null when there is none.
const CellFace* FindCellFace(std::string_view id);

}  // namespace ferrox::sim
