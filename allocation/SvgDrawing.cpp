/*
 * Writes a placed drawing as SVG text by appending to one string: the head with its size, then
 * areas, lines and texts, then the closing tag. SVG paints later elements over earlier ones, so
 * the order of the three loops keeps lines above areas and texts above both. Coordinates pass
 * through unscaled, and the small helpers format numbers and colours and escape the texts.
 */
#include "allocation/SvgDrawing.h"

#include <cstdio>
#include <string_view>

#include "allocation/PlacedDrawing.h"

namespace vantrel {
namespace {

// Numbers to a hundredth of a unit: finer than any printer or screen shows.
void AppendNumber(std::string& out, double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  out += buffer;
}

void AppendColour(std::string& out, std::uint32_t rgb) {
  // Holds exactly '#', six digits and the terminator; the mask keeps the digits at six.
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%06x", static_cast<unsigned>(rgb & 0xffffff));
  out += buffer;
}

// Going byte by byte suits UTF-8, whose multi-byte characters hold no byte equal to these ASCII
// marks.
void AppendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

void AppendAttribute(std::string& out, const char* name, double value) {
  out.append(" ").append(name).append("=\"");
  AppendNumber(out, value);
  out += "\"";
}

const char* Anchor(TextAlign align) {
  switch (align) {
    case TextAlign::Start:
      return "start";
    case TextAlign::Middle:
      return "middle";
    case TextAlign::End:
      return "end";
  }
  return "start";
}

}  // namespace

std::string SvgDocument(const PlacedDrawing& drawing, double width, double height) {
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
  AppendNumber(svg, width);
  svg += "mm\" height=\"";
  AppendNumber(svg, height);
  // The viewBox repeats the size given in millimetres, which makes one unit one millimetre.
  svg += "mm\" viewBox=\"0 0 ";
  AppendNumber(svg, width);
  svg += " ";
  AppendNumber(svg, height);
  svg += "\">\n";
  const double stroke = drawing.textSize * 0.06;
  for (const PlacedArea& area : drawing.areas) {
    const AreaStyle style = StyleOf(area.kind);
    svg += "<rect";
    AppendAttribute(svg, "x", area.box.x);
    AppendAttribute(svg, "y", area.box.y);
    AppendAttribute(svg, "width", area.box.width);
    AppendAttribute(svg, "height", area.box.height);
    svg += " fill=\"";
    if (style.filled) {
      AppendColour(svg, style.fill);
    } else {
      // Without a fill attribute SVG would paint the area black.
      svg += "none";
    }
    svg += "\" stroke=\"";
    AppendColour(svg, style.stroke);
    svg += "\"";
    AppendAttribute(svg, "stroke-width", stroke);
    if (style.dashed) {
      svg += " stroke-dasharray=\"";
      // A single number sets dash and gap alike: 1.2 each for a stroke of 0.3.
      AppendNumber(svg, stroke * 4);
      svg += "\"";
    }
    svg += "/>\n";
  }
  for (const PlacedLine& line : drawing.lines) {
    svg += "<line";
    AppendAttribute(svg, "x1", line.x1);
    AppendAttribute(svg, "y1", line.y1);
    AppendAttribute(svg, "x2", line.x2);
    AppendAttribute(svg, "y2", line.y2);
    svg += " stroke=\"#000000\"";
    AppendAttribute(svg, "stroke-width", stroke);
    svg += "/>\n";
  }
  for (const PlacedText& text : drawing.texts) {
    svg += "<text";
    AppendAttribute(svg, "x", text.x);
    AppendAttribute(svg, "y", text.y);
    AppendAttribute(svg, "font-size", text.size);
    // xml:space keeps runs of blanks, which would otherwise collapse into one.
    svg.append(" font-family=\"IPAGothic, IPAexGothic, sans-serif\" text-anchor=\"")
        .append(Anchor(text.align))
        .append("\" xml:space=\"preserve\">");
    AppendEscaped(svg, text.text);
    svg += "</text>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace vantrel
