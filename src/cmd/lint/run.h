#pragma once
// The pieces of lint's run operation, declared for tests.

#include <memory>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/writer.h"
#include "cmd/cmdutils/color.h"
#include "diag/diagnostic.h"
#include "reporter/formatter.h"

namespace lint {

// "json": the JSON formatter, whatever the colour value; "human": the human
// formatter with the colour that --color resolves to; anything else is an error.
// Both values are compared case-sensitively.
base::Result<std::unique_ptr<reporter::Formatter>> SelectFormatter(std::string_view format, std::string_view color,
                                                                   const base::Writer& writer,
                                                                   const base::EnvLookup& lookupEnv = base::LookupEnv);

// 1 when a finding is an error, or a warning while warningsAsErrors is set; else 0.
int ExitCodeFor(const std::vector<diag::Diagnostic>& diagnostics, bool warningsAsErrors);

}  // namespace lint
