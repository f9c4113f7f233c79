// The `umbrane` command.
#include "cli/Commands.h"
#include "cli/Run.h"

int main(int argc, char** argv) {
    CLI::App app;
    cli::addCommands(app);
    // Commands are registered before run parses and dispatches the arguments.
    return cli::run(app, argc, argv);
}
