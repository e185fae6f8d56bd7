#pragma once

#include "kv1/hysteresis/parser.h"

// The parsers of the models with a bilinear, trilinear or quadrilinear skeleton.

namespace kovra::kv1 {

/// BL2, CL2, CP2, SB2, SL2 and EL2.
bool ReadHdBL2(HdLine& line, UniaxialHdBuffer& hd);
/// LY2 and LY3.
bool ReadHdLY2(HdLine& line, UniaxialHdBuffer& record);

bool ReadHdTL3(HdLine& line, UniaxialHdBuffer& hd);
/// DT3, DT7, CP3, CP7, PO3 and ST3, which need strength on both sides.
bool ReadHdDT3(HdLine& line, UniaxialHdBuffer& hd);
bool ReadHdDTN(HdLine& line, UniaxialHdBuffer& hd);
/// OO3, SL3, EL3 and KV3, which may lack one side.
bool ReadHdOO3(HdLine& line, UniaxialHdBuffer& hd);
bool ReadHdKV7(HdLine& line, UniaxialHdBuffer& record);

/// CP4, OO4, PO4 and KV4, whose ultimate point is given as a ductility.
bool ReadHdCP4(HdLine& line, UniaxialHdBuffer& record);
bool ReadHdEL4(HdLine& line, UniaxialHdBuffer& record);

}  // namespace kovra::kv1
