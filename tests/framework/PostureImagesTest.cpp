#include "framework/PostureImages.h"

#include <gtest/gtest.h>

#include <QImage>

namespace vantrel::test {
namespace {

TEST(PostureImagesTest, SixDistinctSixteenPixelPictures) {
  std::vector<QImage> images;
  for (int posture = 0; posture < ui::kPostureCount; ++posture) {
    const QPixmap pixmap = ui::PosturePixmap(posture);
    ASSERT_EQ(pixmap.size(), QSize(16, 16)) << posture;
    const QImage image = pixmap.toImage();
    // Masked: the background shows through around the block.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << posture;
    EXPECT_EQ(qAlpha(image.pixel(15, 15)), 0) << posture;
    images.push_back(image);
  }
  for (std::size_t a = 0; a < images.size(); ++a) {
    for (std::size_t b = a + 1; b < images.size(); ++b) {
      // Told apart by their outline, not only by colour.
      EXPECT_NE(images[a].createAlphaMask(), images[b].createAlphaMask()) << a << " " << b;
    }
  }
  EXPECT_TRUE(ui::PosturePixmap(-1).isNull());
  EXPECT_TRUE(ui::PosturePixmap(6).isNull());
  EXPECT_EQ(ui::PostureIcons().size(), ui::kPostureCount);
}

}  // namespace
}  // namespace vantrel::test
