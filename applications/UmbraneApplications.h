// The application library UmbraneApplications as the injection loader sees it:
// the classes it brings, then its eight load-time initialisers, which run once
// per process in this fixed order: Blanket, Chrome, Crash reporter, Cydia,
// Instagram, Messenger, Smart invert, then the main file.
#pragma once

namespace umbraneapps {

// Registers `UmbraneInterprocessListener`, as the runtime does when the
// library is loaded, before its initialisers run (in every host).
void registerLibraryClasses();

// The seven files that theme one outside application (or family) each. Every
// one registers its own pair of Darwin switch observers first, in every
// process, then installs its group where its application runs.
void initialiseBlanket();
void initialiseChrome();
void initialiseCrashReporter();
void initialiseCydia();
void initialiseInstagram();
void initialiseMessenger();
void initialiseSmartInvert();

// The main file: Darwin observers, process gating, settings, and the
// Messages group or the main group.
void runStartup();

// Which group the main file installed in this process.
enum class InstalledGroup { None, Messages, Main };
InstalledGroup installedGroup();

}  // namespace umbraneapps
