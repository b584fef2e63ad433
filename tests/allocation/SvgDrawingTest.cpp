/*
 * Checks the SVG text written for a placed drawing by searching it for fragments, without parsing
 * it. The expected strings therefore fix the order of attributes and the two decimals of the
 * numbers as well as the content, and a harmless reordering in the writer would fail here.
 */
#include "allocation/SvgDrawing.h"

#include <gtest/gtest.h>

#include <string>

#include "allocation/PlacedDrawing.h"

namespace vantrel {
namespace {

// The search resumes one character after each hit, so overlapping occurrences would count too.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(SvgDocument, DrawsEveryAreaLineAndTextInMillimetres) {
  PlacedDrawing drawing;
  drawing.textSize = 3.5;
  drawing.areas = {{AreaKind::Stock, {10, 20, 30.5, 40}}, {AreaKind::Product, {10, 20, 5, 5}}};
  drawing.lines = {{1, 2, 3, 4}};
  // The second text begins with a space, which shows that padding survives; xml:space="preserve"
  // keeps a viewer from dropping it.
  drawing.texts = {{50, 60, "幅2C幅2等分", TextAlign::Middle, 3.5},
                   {5, 6, " 2.5", TextAlign::End, 2}};
  const std::string svg = SvgDocument(drawing, 210, 297);

  EXPECT_EQ(0u, svg.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
  EXPECT_NE(std::string::npos,
            svg.find("width=\"210.00mm\" height=\"297.00mm\" viewBox=\"0 0 210.00 297.00\""));
  EXPECT_NE(std::string::npos,
            svg.find("<rect x=\"10.00\" y=\"20.00\" width=\"30.50\" height=\"40.00\" "
                     "fill=\"#f2f2f2\""));
  // Two areas give two rectangles, so a background rectangle would fail this count.
  EXPECT_EQ(2u, Count(svg, "<rect "));
  EXPECT_EQ(1u, Count(svg, "fill=\"none\""));
  EXPECT_EQ(1u, Count(svg, "stroke-dasharray"));
  EXPECT_NE(std::string::npos, svg.find("<line x1=\"1.00\" y1=\"2.00\" x2=\"3.00\" y2=\"4.00\""));
  EXPECT_NE(std::string::npos,
            svg.find("text-anchor=\"middle\" xml:space=\"preserve\">幅2C幅2等分</text>"));
  EXPECT_NE(std::string::npos, svg.find("text-anchor=\"end\" xml:space=\"preserve\"> 2.5</text>"));
  // A coordinate that is not a number would be printed as "nan", which is no valid SVG length.
  EXPECT_EQ(std::string::npos, svg.find("nan"));
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

TEST(SvgDocument, EscapesMarkupInTexts) {
  PlacedDrawing drawing;
  drawing.texts = {{0, 0, "<a & \"b\">", TextAlign::Start, 1}};
  const std::string svg = SvgDocument(drawing, 10, 10);
  EXPECT_NE(std::string::npos, svg.find(">&lt;a &amp; &quot;b&quot;&gt;</text>"));
}

}  // namespace
}  // namespace vantrel
