#include "cli/Run.h"

#include "cli/Failure.h"
#include "sim/render/WebPages.h"
#include "sim/foundation/Printable.h"

#include <filesystem>
#include <iostream>

namespace cli {

void describe(CLI::App& app) {
    app.description(
        "A simulated device with Umbrane installed. Without a subcommand, runs the demo: every scene of the "
        "device drawn light and dark, side by side, into ./out.");
    app.name("umbrane");
    app.require_subcommand(0, 1);
}

int run(CLI::App& app, int argc, const char* const* argv) {
    // The browser ends with the command, however the command ends.
    struct CloseBrowser {
        ~CloseBrowser() { render::web::closeBrowser(); }
    } closeBrowser;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::RuntimeError& e) {
        // A command that said what it had to say and ends with a status of its own.
        return e.get_exit_code();
    } catch (const CLI::ParseError& e) {
        std::cerr << "umbrane: " << sim::printable(e.what()) << " (see --help)\n";
        return e.get_exit_code() != 0 ? e.get_exit_code() : 2;
    } catch (const Failure& e) {
        std::cerr << "umbrane: " << sim::printable(e.what()) << "\n";
        return 1;
    } catch (const std::filesystem::filesystem_error& e) {
        std::cerr << "umbrane: " << e.code().message() << ": " << sim::printable(e.path1().string()) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace cli
