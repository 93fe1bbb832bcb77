// The program's entry: run the command tree once, then turn the outcome into the
// exit status (a failure leaves the fatal log line on standard output).

#include "cmd/dorv/entry.h"
#include "cmd/root/command.h"

int main(int argc, char** argv) { return entry::Run(root::NewCommand, cli::Args(argv + 1, argv + argc)); }
