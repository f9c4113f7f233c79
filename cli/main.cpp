// The `umbrane` command: one registration a subcommand.
#include "cli/DemoCommand.h"
#include "cli/RenderCommand.h"
#include "cli/Run.h"
#include "cli/SettingsCommand.h"
#include "cli/ToggleCommand.h"

int main(int argc, char** argv) {
    CLI::App app;
    cli::describe(app);
    cli::addDemoCommand(app);
    cli::addRenderCommand(app);
    cli::addToggleCommand(app);
    cli::addStateCommand(app);
    cli::addSettingsCommand(app);
    return cli::run(app, argc, argv);
}
