#pragma once

#include <string>
#include <string_view>

namespace vantrel::cli {

class ServedStock;

// One answer of the API: an HTTP status and a JSON body.
struct ApiAnswer {
  int status = 200;
  std::string body;
};

// The web handheld's API without the HTTP around it: what each call answers
// over a stock. Every call may run on another thread at the same time.
class HandheldApi {
 public:
  explicit HandheldApi(ServedStock& stock) : stock_(stock) {}

  // GET /api/v1/grades: {"grades": [...]} sorted as the handheld's grade list.
  ApiAnswer Grades();

  // POST /api/v1/allocate: the body's request checked as the handheld's
  // product input checks it, then run with the device's stored parameters and
  // the body's on top. {"result": the `allocate --format json` line, or null
  // when refused; "refusals": the handheld's messages in the order it shows
  // them, a field's conversion with its "field"; "messages": what the run
  // showed, each with its "icon"; after a run "columns", the handheld's twelve
  // column titles, and "cells", each row's texts under them}.
  ApiAnswer Allocate(std::string_view body);

  // GET /api/v1/products?code=CODE: {"code": CODE, "records": [{"grade",
  // "productCode", "shape", "thickness", "width"}]}, the stock records of a
  // scanned or typed code, so that a worker can check the bar on the rack.
  ApiAnswer Products(std::string_view code);

  // GET /api/v1/device: the stored parameters (name, label, unit, type, value,
  // text as the parameter list shows it), the input defaults, the dimension
  // bounds of those parameters, where the stock comes from and when it was
  // written.
  ApiAnswer Device();

 private:
  ServedStock& stock_;
};

// An error answer: {"error": message}.
ApiAnswer ErrorAnswer(int status, std::string_view message);

}  // namespace vantrel::cli
