/*
 * Sets up the command line: the application is described first, then each subcommand is added, and
 * empty-value refusal is applied last.
 */
#include "cli/Commands.h"

#include "cli/DemoCommand.h"
#include "cli/Options.h"
#include "cli/ProfilesCommand.h"
#include "cli/RenderCommand.h"
#include "cli/Run.h"
#include "cli/ServeCommand.h"
#include "cli/SettingsCommand.h"
#include "cli/ToggleCommand.h"

namespace cli {

void addCommands(CLI::App& app) {
    describe(app);
    addDemoCommand(app);
    addRenderCommand(app);
    addToggleCommand(app);
    addStateCommand(app);
    addSettingsCommand(app);
    addServeCommand(app);
    addProfilesCommand(app);
    // Last, once every option above exists.
    refuseEmptyValues(app);
}

}  // namespace cli
