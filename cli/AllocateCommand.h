#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "cli/ResultFormat.h"
#include "cli/SheetOutput.h"
#include "engine/AllocationParams.h"

namespace CLI {
class Option;
}

namespace vantrel::cli {

class AllocationSession;

// "vantrel-cli allocate": one allocation run over a material master or a
// device's databases, or a batch of runs from a requests file with one engine,
// so that its sort slots carry over from run to run as they do in the programs.
class AllocateCommand : public Command {
 public:
  CLI::App* Register(CLI::App& program) override;
  int Run(std::ostream& out, std::ostream& err) override;

 private:
  int RunSingle(const AllocationParams& params, OutputFormat format, std::ostream& out,
                std::ostream& err);
  int RunBatch(const AllocationParams& params, OutputFormat format, std::ostream& out,
               std::ostream& err);
  std::unique_ptr<AllocationSession> OpenSession(std::ostream& err) const;
  // The parameters stored by the desktop, or by the handheld with --device-root.
  AllocationParams StoredParams(std::ostream& err) const;

  std::string master_;
  std::string deviceRoot_;
  std::string requests_;
  std::string grade_;
  std::string thickness_;
  std::string width_;
  std::string length_;
  std::string allowance_ = "0";
  std::string quantity_ = "1";
  bool noRotation_ = false;
  bool noDivision_ = false;
  std::vector<std::string> params_;
  bool useSettings_ = false;
  std::string format_ = "table";
  std::string output_;   // the workbook of --format xlsx
  bool bom_ = false;     // CSV for spreadsheets: the byte order mark and CR LF
  std::size_t top_ = 0;  // 0: every row
  std::string sheet_;    // --sheet FILE; empty: no sheets
  std::optional<SheetOutput> sheets_;
  std::vector<CLI::Option*> singleOptions_;  // those a single request needs
};

}  // namespace vantrel::cli
