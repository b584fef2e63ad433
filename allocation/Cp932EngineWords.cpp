#include "allocation/Cp932EngineWords.h"

namespace vantrel {

// The words of EngineWords::InUtf8 in CP932, each under its text. A literal is
// split where a hex escape would otherwise swallow the digit after it.
EngineWords Cp932EngineWords() {
  return {// 角
          "\x8a\x70",
          // 板
          "\x94\xc2",
          {
              // 1カット
              "1\x83\x4a\x83\x62\x83\x67",
              // 幅2カット
              "\x95\x9d"
              "2\x83\x4a\x83\x62\x83\x67",
              // 厚み2カット
              "\x8c\xfa\x82\xdd"
              "2\x83\x4a\x83\x62\x83\x67",
              // 幅%d等分
              "\x95\x9d%d\x93\x99\x95\xaa",
              // 幅2C幅%d等分
              "\x95\x9d"
              "2C\x95\x9d%d\x93\x99\x95\xaa",
              // 厚2C幅%d等分
              "\x8c\xfa"
              "2C\x95\x9d%d\x93\x99\x95\xaa",
              // 厚み%d等分
              "\x8c\xfa\x82\xdd%d\x93\x99\x95\xaa",
              // 幅2C厚み%d等分
              "\x95\x9d"
              "2C\x8c\xfa\x82\xdd%d\x93\x99\x95\xaa",
              // 厚2C厚み%d等分
              "\x8c\xfa"
              "2C\x8c\xfa\x82\xdd%d\x93\x99\x95\xaa",
          }};
}

}  // namespace vantrel
