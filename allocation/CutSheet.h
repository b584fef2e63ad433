#pragma once

#include <string>

#include "allocation/PlacedDrawing.h"
#include "engine/AllocationParams.h"
#include "engine/AllocationResult.h"
#include "engine/CutRequest.h"

namespace vantrel {

// The A4 page, in millimetres.
inline constexpr double kSheetWidth = 210.0;
inline constexpr double kSheetHeight = 297.0;

// What one cut instruction sheet shows; every text in UTF-8.
struct CutSheetInput {
  AllocationResult row;
  CutRequest request;
  AllocationParams params;
  std::string printedAt;  // the date and time the sheet is made
  std::string order;      // which order of a batch the row answers; empty for a single request
};

// The row's and the request's texts from the desktop's CP932 into UTF-8.
AllocationResult Utf8Row(const AllocationResult& cp932Row);
CutRequest Utf8Request(const CutRequest& cp932Request);

// The sheet a worker takes to the saw: the request, the chosen stock, the
// row's numbers in the list's formats, the cut picture, the product code as a
// Code 128 and a QR code, and boxes for the worker's marks; placed on an A4
// page in millimetres.
PlacedDrawing CutSheetPage(const CutSheetInput& input);

}  // namespace vantrel
