// The Music application's classes: its text stack and drawing views (text it
// draws itself, not labels), the now-playing screen's transport buttons,
// artwork and collection view, the marquee of the mini player and the mini
// player's controller, and the library cells the text sits in. Lives in Music.
#include "sim/apps/StockApps.h"

#include "common/Color.h"
#include "sim/render/ViewTreeReader.h"
#include "sim/uikit/Color.h"
#include "sim/uikit/Label.h"
#include "sim/uikit/PrivateClasses.h"
#include "sim/uikit/Support.h"
#include "sim/uikit/View.h"

namespace sim::apps {

namespace {

const PrivateClass kMusicClasses[] = {
    {"_TtCV5Music4Text9StackView", "UIView"},
    {"_TtCVV5Music4Text7Drawing4View", "UIView", {}, {"text", "textColor"}, {"bold"}, {"fontSize"}},
    {"Music.NowPlayingTransportButton", "UIButton", {}, {"glyph"}},
    {"Music.ArtworkComponentImageView", "UIImageView"},
    {"_MPUMarqueeContentView", "UIView"},
    {"_TtCC5Music24NowPlayingViewController14CollectionView", "UIView"},
    {"Music.NowPlayingViewController", "UIViewController"},
    {"Music.MiniPlayerViewController", "UIViewController", {}, {"nowPlayingItemTitleLabel"}},
    // Library cells and containers the text views sit in.
    {"_TtC5Music9AlbumCell", "UIView"},
    {"_TtC5Music8SongCell", "UIView"},
    {"_TtC5Music12PlaylistCell", "UIView"},
    {"_TtC5Music10PersonCell", "UIView"},
    {"_TtC5Music16SearchResultCell", "UIView"},
    {"_TtC5Music23CompositeCollectionCell", "UIView"},
};

// A drawing view draws its text in its text colour, black unless given one.
void drawText(id view, render::Node& node) {
    std::string text = stringOf(send<id>(view, sel("text")));
    if (text.empty()) return;
    render::Text t;
    t.text = text;
    if (id colour = send<id>(view, sel("textColor"))) {
        color::RGBA c = rgbaOf(colour);
        t.colour = {c.r, c.g, c.b, c.a};
    }
    t.size = send<double>(view, sel("fontSize"));
    if (t.size <= 0) t.size = 15;
    t.bold = send<bool>(view, sel("bold"));
    node.text = t;
}

// A transport button draws its glyph in its tint colour.
void drawGlyph(id view, render::Node& node) {
    std::string glyph = stringOf(send<id>(view, sel("glyph")));
    if (glyph.empty()) return;
    render::Text t;
    t.text = glyph;
    color::RGBA c = rgbaOf(effectiveTintColor(view));
    t.colour = {c.r, c.g, c.b, c.a};
    t.size = glyph.size() > 3 ? 20 : 28;
    t.bold = true;
    t.align = render::Text::Align::Centre;
    node.text = t;
}

}  // namespace

void installMusic(Runtime& rt) {
    declare(rt, kMusicClasses);
    render::registerContentReader("_TtCVV5Music4Text7Drawing4View", &drawText);
    render::registerContentReader("Music.NowPlayingTransportButton", &drawGlyph);
}

}  // namespace sim::apps
