#pragma once
// Reads one model file: splits it into YAML documents, keeps every document and
// validates each against the built-in schema its apiVersion names.

#include <string>
#include <vector>

#include "base/error.h"
#include "diag/diagnostic.h"
#include "parser/parsed_file.h"

namespace parser {

struct ParseResult {
  ParsedFile File;
  // Every problem found in the file, all errors, documents in file order.
  std::vector<diag::Diagnostic> Diagnostics;
};

// Every problem inside the file is a diagnostic; the error results are an
// unreadable file and a built-in schema that does not compile. A YAML syntax
// error ends the reading: the documents before it keep their results.
base::Result<ParseResult> Parse(const std::string& path);

}  // namespace parser
