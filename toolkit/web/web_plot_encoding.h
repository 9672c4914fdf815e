// The picture as it crosses to the page, which paints it (web_picture.js,
// LctunePicture.decode) and decides nothing: numbers in one array, strings
// '\n' apart. A colour is 0xRRGGBB.
//
//   numbers  width, height, fontPixels, background;
//            the count of shapes, then each in paint order: its kind
//            (kFillShape, kLinesShape, kPolylineShape), its colour, then
//              a fill      left, top, right, bottom
//              lines       their count, then x1, y1, x2, y2 of each
//              a polyline  width, dash on, dash off (0: solid), the count
//                          of points, then x, y of each;
//            the count of texts, then each: x, y, anchor, vertical (1 or 0),
//            colour
//   strings  each shape's part, then each text
#pragma once

#include <string>
#include <vector>

#include "window/plot.h"

namespace lctune::toolkit::web {

constexpr double kFillShape = 0;
constexpr double kLinesShape = 1;
constexpr double kPolylineShape = 2;

void EncodePlot(const window::Plot& plot, std::vector<double>& numbers, std::string& strings);

}  // namespace lctune::toolkit::web
