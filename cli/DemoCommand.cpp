#include "cli/DemoCommand.h"

#include "cli/ContrastReport.h"
#include "cli/DeviceFolder.h"
#include "cli/Failure.h"
#include "cli/IndexPage.h"
#include "cli/Options.h"
#include "cli/OutputFile.h"
#include "cli/Session.h"
#include "sim/foundation/Printable.h"
#include "sim/render/ExitCleanup.h"
#include "sim/render/WebPages.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

namespace cli {

namespace fs = std::filesystem;

namespace {

// A temporary device folder, removed when the demo ends, also when a signal
// the command can handle ends it (sim/render/ExitCleanup.h).
struct TemporaryFolder {
    fs::path path;
    int slot = -1;
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "umbrane-demo-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw Failure("cannot make a temporary device folder");
        path = pattern;
        slot = render::cleanup::hold(0, pattern.c_str());
        if (slot < 0) {
            std::error_code ec;
            fs::remove_all(path, ec);
            throw Failure("cannot make a temporary device folder");
        }
    }
    ~TemporaryFolder() {
        render::cleanup::release(slot);
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Pictures are encoded at a lower priority than the scenes are painted and
// the browser draws its pages: the scenes still to paint wait on those, while
// an encoding only has to be done by the end.
void encodeInBackground() {
    const id_t thread = static_cast<id_t>(::gettid());
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, thread);
    if (errno == 0) ::setpriority(PRIO_PROCESS, thread, nice + 10);
}

// How many pictures may be encoding while the next scene is painted.
constexpr std::size_t kEncodingAhead = 4;

}  // namespace

void runDemo(const DemoOptions& options, std::ostream& out) {
    DeviceSettings settings{parseScreen(options.screen)};
    useWebOption(options.web);
    // Every run has web pages: the browser starts while the device boots.
    render::web::startBrowser();
    std::unique_ptr<TemporaryFolder> temporary;
    fs::path root = options.root;
    if (root.empty()) {
        temporary = std::make_unique<TemporaryFolder>();
        root = temporary->path;
    }
    auto device = openDevice(root, settings);
    // The output folder is made once everything asked for is known to be possible.
    makeOutputFolder(options.out, *device);
    setStartingMode(*device, false);

    render::PaintOptions paint;
    paint.scale = options.scale;
    std::vector<IndexEntry> entries;
    {
        Session session(*device);
        // Every scene is read in both modes before any is painted, so that
        // the web pages draw in the browser while the rest is painted.
        std::map<std::string, render::Node> light, dark;
        for (const scenes::Scene& scene : scenes::all())
            if (scene.inDemo) light.emplace(scene.name, session.tree(scene));

        std::string how = session.toggle(Via::Module);
        out << "Dark mode: " << how << ".\n";

        for (const scenes::Scene& scene : scenes::all())
            if (scene.inDemo) dark.emplace(scene.name, session.tree(scene));
        const CGSize screen = device->screenSize();
        std::vector<render::ContrastEntry> report;
        // Once no scene left to paint waits for a web page, the browser ends
        // on a thread of its own while the rest is painted.
        std::future<void> browserClosed;
        auto closeBrowserWhenDone = [&] {
            if (browserClosed.valid()) return;
            for (const auto* trees : {&light, &dark})
                for (const auto& [name, tree] : *trees)
                    if (render::hasPending(tree)) return;
            browserClosed = std::async(std::launch::async, [] { render::web::closeBrowser(); });
        };

        // Scenes are painted in order, except that one whose web pages are
        // still drawing waits while the next ones are painted. Each picture is
        // encoded on a thread of its own while the next scenes are painted;
        // what a scene reports and writes goes out in order, once the scenes
        // before it are out too.
        struct Painted {
            std::string line;
            IndexEntry entry;
            std::vector<render::ContrastEntry> judged;
            fs::path file;
            std::future<std::string> png;
        };
        std::vector<const scenes::Scene*> demo;
        for (const scenes::Scene& scene : scenes::all())
            if (scene.inDemo) demo.push_back(&scene);
        std::vector<std::optional<Painted>> painted(demo.size());
        std::vector<bool> started(demo.size(), false);
        std::size_t emitted = 0;
        // Writes out, in order, the scenes before `upTo` whose pictures are
        // encoded, waiting for an encoding only while more than `ahead`
        // pictures wait to be written.
        auto emit = [&](std::size_t upTo, std::size_t ahead) {
            for (; emitted < upTo && painted[emitted]; ++emitted) {
                Painted& p = *painted[emitted];
                auto encoding = static_cast<std::size_t>(
                    std::count_if(painted.begin(), painted.end(), [](const auto& q) { return q.has_value(); }));
                if (encoding <= ahead && p.png.wait_for(std::chrono::seconds(0)) != std::future_status::ready) break;
                out << p.line;
                writeOutputFile(p.file, p.png.get(), *device);
                entries.push_back(std::move(p.entry));
                report.insert(report.end(), p.judged.begin(), p.judged.end());
                painted[emitted].reset();
            }
        };
        auto nextScene = [&] {
            std::optional<std::size_t> first;
            for (std::size_t i = 0; i < demo.size(); ++i) {
                if (started[i]) continue;
                if (!first) first = i;
                const char* name = demo[i]->name;
                if (render::pendingReady(light.at(name)) && render::pendingReady(dark.at(name))) return i;
            }
            return *first;
        };
        for (std::size_t round = 0; round < demo.size(); ++round) {
            const std::size_t index = nextScene();
            const scenes::Scene& scene = *demo[index];
            started[index] = true;
            render::Picture before = render::paint(light.at(scene.name), screen, paint);
            render::Picture after = render::paint(dark.at(scene.name), screen, paint);
            light.erase(scene.name);
            dark.erase(scene.name);
            closeBrowserWhenDone();
            render::Picture both = render::sideBySide(before, after, scene.title, "Light", "Dark");
            std::string file = std::string(scene.name) + ".png";
            auto judged = render::judgeScene(scene.name, before.texts(), after.texts());
            std::string figures = render::describe(render::summarise(judged));
            IndexEntry entry{scene.title, file,
                             scene.application ? scene.application().name : scenes::hostName(scene.host), figures, {}};
            for (const render::ContrastEntry& e : judged) {
                if (e.meetsRule) continue;
                CGPoint at = render::sideBySideOrigin(before, e.mode == render::Mode::Dark);
                double s = both.scale(), w = both.width(), h = both.height();
                const CGRect& b = e.text.box;
                entry.marks.push_back({(at.x + b.origin.x * s) / w, (at.y + b.origin.y * s) / h,
                                       b.size.width * s / w, b.size.height * s / h, e.text.ratio});
            }
            // Out go the scenes before this one that are ready: its own
            // picture is still encoding.
            emit(index, kEncodingAhead);
            painted[index] = Painted{"  " + std::string(scene.name) + ": " + figures + "\n", std::move(entry),
                                     std::move(judged), options.out / file,
                                     std::async(std::launch::async, [picture = std::move(both)] {
                                         encodeInBackground();
                                         return pngBytes(picture);
                                     })};
        }
        emit(demo.size(), 0);
        if (browserClosed.valid()) browserClosed.get();
        requireWritesSucceeded(*device);
        writeContrastReport(options.out / "contrast.json", report, *device);
        std::vector<std::string> notes = session.summary();
        writeOutputFile(options.out / "index.html", indexPage(entries, notes), *device);
        for (const auto& line : notes) out << "  " << line << "\n";
        for (const auto& line : render::web::takeNotices()) out << line << "\n";
    }
    out << "Wrote " << entries.size() << " pictures (light | dark), contrast.json and index.html to " << sim::printable(options.out.string())
        << "/\n";
    out << "Open " << sim::printable((fs::absolute(options.out) / "index.html").string()) << " to see them.\n";
}

void addDemoCommand(CLI::App& app) {
    auto options = std::make_shared<DemoOptions>();
    CLI::App* demo = app.add_subcommand(
        "demo", "Boot a fresh device, draw every scene in light mode, tap the Umbrane module in Control Center, "
                "draw every scene again in dark mode, and write the pictures and an index page");
    demo->add_option("--out", options->out, "Folder for the pictures and index.html (default: ./out)");
    demo->add_option("--root", options->root,
                     "Use this device folder instead of a temporary one (it must be new, empty or a device folder)");
    demo->add_option("--screen", options->screen, "Screen size in points, WIDTHxHEIGHT (default: 375x667)");
    demo->add_option("--scale", options->scale, "Pixels per point in the pictures (default: 2)")
        ->check(scaleRange());
    addWebOption(demo, options->web);
    demo->callback([options] { runDemo(*options, std::cout); });
    // Without a subcommand, the demo runs with its defaults.
    app.callback([&app] {
        if (app.get_subcommands().empty()) runDemo(DemoOptions{}, std::cout);
    });
}

}  // namespace cli
