/*
 * Tests module-bundle scanning, the zoom view shown at launch, and the keyboard render
 * configuration under theming settings. Helpers write fixtures into the device folder through
 * hostPath: bundle folders with an optional Info.plist, and plain files. scan builds a
 * CCSModuleRepository over device folders and returns the identifiers of the metadata it loads, in
 * order. zoomView calls the SBUIController class method that builds a zoom view, and
 * keyboardIsLight reads lightKeyboard back after setting it. Looped tests start and stop the host
 * on each pass, so settings and host identity change between cases.
 */
#include "sim/foundation/FileManager.h"
#include "tests/support/ThemingFixture.h"

#include <algorithm>
#include <fstream>

namespace {

using testing_support::flags;

class ModulesLaunchKeyboardTest : public testing_support::ThemingFixture {
protected:
    // A module bundle folder on the device, with an identifier unless `broken`.
    void bundle(const std::string& devicePath, const std::string& identifier) {
        // The folder is made even for an empty identifier; only then is Info.plist skipped, so no
        // metadata can be built from it.
        std::filesystem::create_directories(device().hostPath(devicePath));
        if (identifier.empty()) return;
        plist::Dict info;
        info.set("CFBundleIdentifier", identifier);
        // An ASSERT inside a void helper returns only from the helper, and the test continues
        // after a failed write.
        ASSERT_TRUE(sim::writePropertyListFile(plist::Value(info), device().hostPath(devicePath + "/Info.plist")));
    }
    void file(const std::string& devicePath) {
        std::filesystem::create_directories(device().hostPath(devicePath).parent_path());
        // A regular file with text content, so scanning meets a non-folder entry.
        std::ofstream(device().hostPath(devicePath)) << "not a module";
    }

    std::vector<std::string> scan(const std::vector<std::string>& folders) {
        std::vector<id> urls;
        for (const auto& f : folders) urls.push_back(sim::makeFileURL(f));
        // The repository gets the URLs in the caller's order; an empty list gives an empty array.
        id repository =
            keep(host::autorelease(send<id>(send<id>(host::lookUpClass("CCSModuleRepository"), sel("alloc")),
                                            sel("initWithDirectoryURLs:"), ns::array(urls))));
        std::vector<std::string> identifiers;
        // Identifiers are collected in the order _loadAllModuleMetadata returns them.
        for (id metadata : ns::items(send<id>(repository, sel("_loadAllModuleMetadata"))))
            identifiers.push_back(ns::utf8(send<id>(metadata, sel("moduleIdentifier"))));
        return identifiers;
    }

    id zoomView(id snapshot) {
        // Scene handle, display configuration and status-bar descriptor are nil; orientation is 1,
        // the size is 375 by 667, and decoding is on.
        return send<id>(host::lookUpClass("SBUIController"),
                        sel("zoomViewForDeviceApplicationSceneHandle:displayConfiguration:interfaceOrientation:"
                            "snapshot:snapshotSize:statusBarDescriptor:decodeImage:"),
                        static_cast<id>(nullptr), static_cast<id>(nullptr), 1L, snapshot, CGSize{375, 667},
                        static_cast<id>(nullptr), true);
    }

    // Requests a value on a fresh config and reads it back, so the result shows whether the
    // library overrode the request.
    bool keyboardIsLight(bool requested) {
        id config = object("UIKBRenderConfig");
        send<void>(config, sel("setLightKeyboard:"), requested);
        return send<bool>(config, sel("lightKeyboard"));
    }
};

TEST_F(ModulesLaunchKeyboardTest, TheRepositoryFindsBundlesInAnyLetterCaseAndSkipsWhatItCannotRead) {
    const std::string system = "/System/Library/ControlCenter/Bundles",
                      user = "/var/mobile/Library/ControlCenter/Bundles";
    // Alpha, Beta and Delta differ only in the case of the bundle suffix and are the three
    // expected results; the hidden, broken, .bundles and text entries are skipped.
    bundle(system + "/Alpha.bundle", "com.example.alpha");
    bundle(system + "/Beta.BUNDLE", "com.example.beta");
    bundle(system + "/.Hidden.bundle", "com.example.hidden");
    bundle(system + "/Broken.bundle", "");  // no metadata can be built
    bundle(system + "/Gamma.bundles", "com.example.gamma");
    file(system + "/ReadMe.txt");
    bundle(user + "/Delta.Bundle", "com.example.delta");
    file("/var/mobile/Library/NotAFolder");

    start(flags({{"enabled", true}}));
    // A missing folder and a path that is a file sit between the two real folders and contribute
    // nothing.
    std::vector<std::string> found = scan({system, "/Missing/Folder", "/var/mobile/Library/NotAFolder", user});
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found.back(), "com.example.delta");  // folders are scanned in order
    // Only the folder order is relied on, so the entries from the first folder are sorted before
    // comparing.
    std::sort(found.begin(), found.end() - 1);
    EXPECT_EQ(found, (std::vector<std::string>{"com.example.alpha", "com.example.beta", "com.example.delta"}));
    EXPECT_TRUE(scan({}).empty());
}

TEST_F(ModulesLaunchKeyboardTest, LaunchingInDarkModeZoomsAPlainBlackViewUnderHijackSnap) {
    struct Case {
        bool hijackSnap, dark, black;
    };
    // A black view only with hijackSnap and dark mode together; either one off keeps the snapshot
    // as the layer contents.
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        start(flags({{"enabled", c.dark}, {"hijackSnap", c.hijackSnap}}));
        id snapshot = object("NSObject");
        id zoom = zoomView(snapshot);
        ASSERT_NE(zoom, nullptr);
        // The frame matches the 375 by 667 size passed to zoomView in every case.
        EXPECT_EQ(send<CGRect>(zoom, sel("frame")), CGRectMake(0, 0, 375, 667));
        id contents = send<id>(layerOf(zoom), sel("contents"));
        if (c.black) {
            // The replacement is a plain UIView, opaque black, with no layer contents.
            EXPECT_EQ(ns::classNameOf(zoom), "UIView");
            EXPECT_EQ(background(zoom), (color::RGBA{0, 0, 0, 1}));
            EXPECT_EQ(contents, nullptr);
        } else {
            EXPECT_EQ(contents, snapshot) << c.hijackSnap << c.dark;
        }
        stop();
    }
}

TEST_F(ModulesLaunchKeyboardTest, DarkModeForcesTheDarkKeyboardOnlyUnderDarkKeyboard) {
    struct Case {
        bool darkKeyboard, dark;
        bool lightWhenAsked;
    };
    // Only darkKeyboard on in dark mode turns a request for a light keyboard into a dark one.
    for (const Case& c :
         {Case{true, true, false}, Case{true, false, true}, Case{false, true, true}, Case{false, false, true}}) {
        start(flags({{"enabled", c.dark}, {"darkKeyboard", c.darkKeyboard}}));
        EXPECT_EQ(keyboardIsLight(true), c.lightWhenAsked) << c.darkKeyboard << c.dark;
        // A dark request stays dark in every case.
        EXPECT_FALSE(keyboardIsLight(false));
        stop();
    }
}

TEST_F(ModulesLaunchKeyboardTest, TheKeyboardIsKeptDarkInEveryHostOfTheLibrary) {
    struct Case {
        sim::Identity host;
        bool light;
    };
    // With darkKeyboard set, defaultConfig is dark in SpringBoard, the widget and both services,
    // and light only in the app.
    const Case cases[] = {
        {sim::identities::springBoard(), false},
        {sim::identities::stocksWidget(), false},
        {sim::identities::service("com.apple.CoreAuthUI", "CoreAuthUI"), false},
        {sim::identities::service("com.apple.example.service", "Service"), false},
        {sim::identities::application("com.apple.mobilenotes", "Notes"), true},  // the library is not loaded there
    };
    for (const Case& c : cases) {
        start(flags({{"enabled", true}, {"darkKeyboard", true}}), c.host);
        id config = send<id>(host::lookUpClass("UIKBRenderConfig"), sel("defaultConfig"));
        EXPECT_EQ(send<bool>(config, sel("lightKeyboard")), c.light) << c.host.name;
        stop();
    }
}

}  // namespace
