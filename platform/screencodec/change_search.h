#pragma once

#include "platform/screencodec/tile_grid.h"

namespace screencodec {

// Sets the grid's tile kinds and shift to what turns `previous` into `current`. False when the two
// pictures are the same.
bool FindChanges(Plane current, Plane previous, TileGrid& grid);

}  // namespace screencodec
