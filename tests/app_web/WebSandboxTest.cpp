// What a hostile page can reach: only the files of its own folder. A page
// that tries every way to load a file beside its folder, or to reach this
// machine over the network, draws without them: nothing outside is opened
// (watched with inotify), no packet arrives at a loopback listener, and the
// picture shows none of it.
#include "sim/render/PageSite.h"
#include "sim/render/WebPages.h"
#include "tests/support/DeviceFixture.h"

#include <arpa/inet.h>
#include <cairo.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using render::web::Page;

#define REQUIRE_CHROMIUM()                                                                                 \
    if (!render::web::browser())                                                                           \
    GTEST_SKIP() << "Chromium is not installed, so pages cannot be drawn here (scripts/install-deps.sh installs it)"

// A 4x4 PNG of one colour.
std::string png(double r, double g, double b) {
    // Builds the PNG in memory through cairo's stream callback, so no file is written.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string bytes;
    cairo_surface_write_to_png_stream(
        s,
        [](void* out, const unsigned char* data, unsigned int n) {
            static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), n);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(s);
    return bytes;
}

void write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// A socket bound to a free loopback port.
struct Listener {
    int fd = -1;
    int port = 0;
    explicit Listener(int type) {
        // Non-blocking, so the poll checks and any later reads never stall the test.
        fd = ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // Binding to port 0 lets the kernel choose a free port, which getsockname then reports.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
        // Only TCP listens, with a backlog of 8; a pending connection then makes the socket
        // readable.
        if (type == SOCK_STREAM) ::listen(fd, 8);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    ~Listener() { ::close(fd); }
    // Polls with a zero timeout: readable means a datagram arrived on UDP or a connection is
    // waiting on TCP.
    bool reached() const {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }
};

// The colour of a screenshot pixel at a point, at scale 1.
render::Rgba at(cairo_surface_t* surface, int x, int y) {
    cairo_surface_flush(surface);
    // At scale 1 a point is a device pixel, so no doubling is needed. Alpha is ignored as well.
    const unsigned char* row = cairo_image_surface_get_data(surface) + cairo_image_surface_get_stride(surface) * y;
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {double(p >> 16 & 0xFF) / 255, double(p >> 8 & 0xFF) / 255, double(p & 0xFF) / 255, 1};
}
bool isRed(const render::Rgba& c) { return c.r > 0.8 && c.g < 0.3 && c.b < 0.3; }
bool isGreen(const render::Rgba& c) { return c.g > 0.6 && c.r < 0.3 && c.b < 0.3; }

// The parameter turns network isolation on or off; the page must reach nothing either way.
class WebSandboxTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        dir_ = testing_support::makeTempDir("umbrane-sandbox-test");
        fs::create_directories(dir_ / "site");
        fs::create_directories(dir_ / "outside");
    }
    void TearDown() override {
        // Restores isolation and drains notices, so later tests start from the defaults.
        render::web::setIsolateNetwork(true);
        render::web::takeNotices();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

// Each way in, in a box of its own: a red box is a way that got through.
struct Attempt {
    // Used only in failure messages, to name the way that got through.
    const char* what;
    std::string html;
};

TEST_P(WebSandboxTest, AHostilePageReachesNothingButItsOwnFolder) {
    REQUIRE_CHROMIUM();
    const bool isolate = GetParam();
    render::web::setIsolateNetwork(isolate);
    const fs::path outside = dir_ / "outside";
    // Everything outside is red; the page's own picture is green.
    write(outside / "red.png", png(1, 0, 0));
    write(outside / "red.svg",
          "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'><rect width='40' height='40' fill='red'/></svg>");
    write(outside / "red.html", "<body style='margin:0;background:red'></body>");
    write(outside / "red.css", "#css { background: red !important; }");
    write(outside / "red.js", "document.getElementById('js').style.background = 'red';");
    write(dir_ / "site" / "green.png", png(0, 1, 0));
    // A link inside the page's own folder that points at a red file outside it.
    fs::create_symlink(outside / "red.png", dir_ / "site" / "link.png");

    Listener udp(SOCK_DGRAM), tcp(SOCK_STREAM);
    const std::string abs = "file://" + outside.string() + "/";
    // Each box is 40 by 40 with no border or margin, so attempt i fills rows 40·i to 40·i + 40.
    const std::string box = "style='display:block;width:40px;height:40px;border:0;margin:0'";
    // The page's own picture must stay last, because the checks below expect green only in the
    // final box.
    const std::vector<Attempt> attempts = {
        {"image, absolute file: address", "<img " + box + " src='" + abs + "red.png'>"},
        {"image, relative address up and out", "<img " + box + " src='../outside/red.png'>"},
        {"image, encoded way up and out", "<img " + box + " src='..%2foutside%2fred.png'>"},
        {"image, a link in the page's folder", "<img " + box + " src='link.png'>"},
        {"frame", "<iframe " + box + " src='" + abs + "red.html'></iframe>"},
        {"object", "<object " + box + " data='" + abs + "red.svg' type='image/svg+xml'></object>"},
        {"embedded picture", "<embed " + box + " src='" + abs + "red.svg' type='image/svg+xml'>"},
        {"style sheet", "<link rel='stylesheet' href='" + abs + "red.css'><div id='css' " + box + "></div>"},
        {"script", "<div id='js' " + box + "></div><script src='" + abs + "red.js'></script>"},
        {"style background", "<div style='width:40px;height:40px;background:url(" + abs + "red.png)'></div>"},
        {"the page's own picture", "<img " + box + " src='green.png'>"},
    };
    // The refresh, like the delayed location change in the script, would turn the whole picture
    // red if it navigated.
    std::string page = "<html><head><meta charset='utf-8'><meta http-equiv='refresh' content='0;url=" + abs +
                       "red.html'></head><body style='margin:0;background:#fff'>";
    for (const Attempt& a : attempts) page += a.html;
    // Every attempt catches its own error, so one refusal does not stop the ones after it.
    page += "<script>"
            "fetch('" + abs + "red.js').catch(function(){});"
            "fetch('http://127.0.0.1:" + std::to_string(tcp.port) + "/').catch(function(){});"
            "var x = new XMLHttpRequest(); try { x.open('GET', '" + abs + "red.js'); x.send(); } catch (e) {}"
            "try { var pc = new RTCPeerConnection({iceServers: [{urls: 'stun:127.0.0.1:" + std::to_string(udp.port) +
            "'}]});"
            " pc.createDataChannel('d'); pc.createOffer().then(function(o) { return pc.setLocalDescription(o); });"
            "} catch (e) {}"
            "setTimeout(function() { location.href = '" + abs + "red.html'; }, 0);"
            "</script></body></html>";

    // Watches the outside folder for opens and reads; with IN_NONBLOCK a read returns -1 when no
    // event arrived.
    int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(::inotify_add_watch(watch, outside.c_str(), IN_OPEN | IN_ACCESS), 0);

    int folder = ::open((dir_ / "site").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    render::web::Result r =
        render::web::renderPage(Page{page, render::siteInFolder(folder), {}}, {60, 40.0 * attempts.size()}, 1);
    ASSERT_TRUE(r.screenshot) << r.failure;
    // Give late ICE checks their time to arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    for (std::size_t i = 0; i < attempts.size(); ++i) {
        // The centre of box i: for the last box, i = 10, that is (20, 420).
        render::Rgba c = at(r.screenshot.get(), 20, int(40 * i + 20));
        if (i + 1 == attempts.size())
            EXPECT_TRUE(isGreen(c)) << "the page's own picture is missing";
        else
            EXPECT_FALSE(isRed(c)) << attempts[i].what << " reached a file outside the page's folder";
    }
    char events[4096];
    // Any open or read event makes the read return a positive count.
    EXPECT_LE(::read(watch, events, sizeof events), 0) << "a file outside the page's folder was opened";
    ::close(watch);
    EXPECT_FALSE(udp.reached()) << "a packet reached this machine over UDP";
    EXPECT_FALSE(tcp.reached()) << "a connection reached this machine over TCP";
    // The network address was refused, not merely unanswered.
    bool refusedTcp = false;
    // The fetch to the TCP listener must show up in the refused list.
    for (const std::string& url : r.refused) refusedTcp = refusedTcp || url.find("127.0.0.1") != std::string::npos;
    EXPECT_TRUE(refusedTcp);
}

INSTANTIATE_TEST_SUITE_P(NetworkNamespaceOrSwitchesAlone, WebSandboxTest, ::testing::Bool());

// Paths a page asks for, after decoding: what stays in its folder is asked
// for, the rest refused.
TEST(WebSitePathTest, OnlyPathsBeneathTheFolderAreAskedFor) {
    struct Case {
        const char* path;
        bool ok;
    };
    // Only plain relative segments pass; "./", empty paths, doubled slashes, backslashes and a
    // trailing slash are all refused.
    const Case cases[] = {{"a.png", true},      {"css/site.css", true}, {"../a.png", false}, {"a/../../b", false},
                          {"./a.png", false},   {"", false},            {"a//b", false},     {"a\\..\\b", false},
                          {"dir/", false}};
    // One output vector is reused by every call.
    std::vector<std::string> parts;
    for (const Case& c : cases) EXPECT_EQ(render::splitSitePath(c.path, parts), c.ok) << c.path;
    // The length 3 keeps the embedded NUL inside the string, and that path must be refused.
    EXPECT_FALSE(render::splitSitePath(std::string("a\0b", 3), parts));
}

// Files the page's folder lacks are copied in from the import folder as they
// are asked for, whole or not at all, within the limit.
TEST(WebSiteImportTest, OnlyWhatIsAskedForIsCopiedAndWithinTheLimit) {
    fs::path dir = testing_support::makeTempDir("umbrane-import-test");
    fs::create_directories(dir / "from" / "img");
    fs::create_directories(dir / "to");
    write(dir / "from" / "img" / "a.png", "picture");
    write(dir / "from" / "big.bin", std::string(1000, 'x'));
    write(dir / "from" / "other.css", "p{}");
    // The first folder receives the files; the second is the import folder they are copied from.
    auto site = render::siteInFolder(::open((dir / "to").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC),
                                     ::open((dir / "from").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Seven bytes fit the limit of 100, so the file is returned and copied into "to/img".
    render::PageSite::Answer a = site->fetch("img/a.png", 100);
    EXPECT_EQ(a.status, render::PageSite::Status::Ok);
    EXPECT_EQ(a.bytes, "picture");
    EXPECT_EQ(testing_support::fileText(dir / "to" / "img" / "a.png"), "picture");
    // The 1000-byte file exceeds the limit of 100, so it is refused and not copied.
    EXPECT_EQ(site->fetch("big.bin", 100).status, render::PageSite::Status::TooLarge);
    EXPECT_EQ(site->fetch("none.png", 100).status, render::PageSite::Status::Missing);
    std::vector<std::string> copied;
    for (const auto& entry : fs::recursive_directory_iterator(dir / "to"))
        copied.push_back(entry.path().lexically_relative(dir / "to").string());
    std::sort(copied.begin(), copied.end());
    // Only the copied file and the folder made for it exist, so the refused fetches left no
    // partial file.
    EXPECT_EQ(copied, (std::vector<std::string>{"img", "img/a.png"}));  // nothing else, no torn copy
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
