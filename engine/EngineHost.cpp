/*
 * Supplies the row texts' words in UTF-8; the method texts must stay in code order, since
 * RowBuilder indexes them.
 */
#include "engine/EngineHost.h"

#include "engine/MaterialRecord.h"
#include "engine/ShapeNames.h"

namespace vantrel {

EngineWords EngineWords::InUtf8() {
  return {std::string(ShapeName(ShapeCode::SquareBar)),
          std::string(ShapeName(ShapeCode::Plate)),
          {"1カット", "幅2カット", "厚み2カット", "幅%d等分", "幅2C幅%d等分", "厚2C幅%d等分",
           "厚み%d等分", "幅2C厚み%d等分", "厚2C厚み%d等分"}};
}

}  // namespace vantrel
