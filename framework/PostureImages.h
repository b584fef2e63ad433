#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>

// The six posture pictures of the result lists: 16×16, each the product block
// lying in one of the six postures, index n picturing posture n.
namespace vantrel::ui {

inline constexpr int kPostureCount = 6;
inline constexpr int kPostureImageSize = 16;

// The picture of one posture; a null pixmap outside 0..5.
QPixmap PosturePixmap(int posture);
// All six as icons, in posture order: the image list of a result list.
QList<QIcon> PostureIcons();

}  // namespace vantrel::ui
