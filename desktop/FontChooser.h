#pragma once

#include <QFont>
#include <optional>

class QWidget;

namespace vantrel::desktop {

// The font dialog of the list's font command. The program asks the real
// dialog; tests answer from a script.
class FontChooser {
 public:
  static constexpr int kSmallestPoints = 8;
  static constexpr int kLargestPoints = 48;

  virtual ~FontChooser() = default;
  // The chosen font, or none when the user cancelled.
  virtual std::optional<QFont> ChooseFont(QWidget* owner, const QFont& current) = 0;
};

// On QFontDialog, opened on the face that draws the current font, with a
// Japanese sample; choosing that face again keeps the current font's face
// name. A size outside 8 to 48 points is brought to the nearest limit, as the
// old dialog did not offer others.
class QtFontChooser : public FontChooser {
 public:
  std::optional<QFont> ChooseFont(QWidget* owner, const QFont& current) override;
};

// `font` with its size brought into 8 to 48 points.
QFont LimitFontSize(QFont font);

}  // namespace vantrel::desktop
