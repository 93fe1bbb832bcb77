// bench-model: writes a benchmark model of about N documents into a new folder.
//   bench-model <documents> <folder>

#include <cstdlib>
#include <string>

#include "base/writer.h"
#include "bench/model_generator.h"
#include "msg/format.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    (void)base::Stderr().Write("usage: bench-model <documents> <folder>\n");
    return 2;
  }
  char* end = nullptr;
  // The whole argument must be a base-10 number: an empty one, or one with anything after the
  // digits such as 12x, is refused with status 2.
  unsigned long long documents = std::strtoull(argv[1], &end, 10);
  if (end == argv[1] || *end != '\0') {
    (void)base::Stderr().Write(msg::Sprintf("bench-model: %q is not a document count\n", argv[1]));
    return 2;
  }
  // Failure to generate, for example into a folder that is not empty, exits with 1, set apart from
  // the usage errors' 2.
  base::Result<bench::ModelSummary> summary = bench::GenerateModel(argv[2], documents);
  if (!summary) {
    (void)base::Stderr().Write(msg::Sprintf("bench-model: %s\n", summary.error().Message()));
    return 1;
  }
  (void)base::Stdout().Write(msg::Sprintf("%d domains, %d bounded contexts, %d files, %d documents, %d bytes\n",
                                          summary->domains, summary->boundedContexts, summary->files,
                                          summary->documents, summary->bytes));
  return 0;
}
