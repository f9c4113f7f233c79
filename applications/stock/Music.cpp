// Music's rows: its self-drawn text in library cells, the mini player's
// title, the now-playing screen's transport buttons, artwork, marquee and
// collection view.
#include "applications/stock/StockPatches.h"
#include "applications/stock/StockViews.h"

namespace umbraneapps::stock {

namespace {

constexpr char kStackView[] = "_TtCV5Music4Text9StackView";
constexpr char kDrawingView[] = "_TtCVV5Music4Text7Drawing4View";
constexpr char kMiniPlayer[] = "Music.MiniPlayerViewController";
constexpr char kTransportButton[] = "Music.NowPlayingTransportButton";
constexpr char kArtwork[] = "Music.ArtworkComponentImageView";
constexpr char kMarquee[] = "_MPUMarqueeContentView";
constexpr char kNowPlayingCollection[] = "_TtCC5Music24NowPlayingViewController14CollectionView";

// The class name of the superview's superview contains `part`.
bool grandparentNamed(id self, const char* part) { return named(superviewOf(superviewOf(self)), part); }

// Self-drawn text is black: inverting it makes it white, which reads only on
// the dark interface. While light, its filters are cleared instead, so the
// text stays black on the light library.
void invertWhileDark(id layer) {
    if (dark()) invertLayer(layer);
    else clearLayerFilters(layer);
}

void stackLayout(id self, SEL cmd) {
    hooks::previous<&stackLayout>(self, cmd);
    for (const char* part : {"Album", "SearchResult", "Playlist", "Person", "Song"}) {
        if (!grandparentNamed(self, part)) continue;
        invertWhileDark(layerOf(self));
        return;
    }
}

void drawingLayout(id self, SEL cmd) {
    hooks::previous<&drawingLayout>(self, cmd);
    if (grandparentNamed(self, "Composite")) invertWhileDark(layerOf(self));
}

// The mini player's title: the same rule, at each of the controller's moments.
void miniPlayerTitle(id self) { invertWhileDark(layerOf(get(self, "nowPlayingItemTitleLabel"))); }
void miniPlayerDidLoad(id self, SEL cmd) {
    hooks::previous<&miniPlayerDidLoad>(self, cmd);
    miniPlayerTitle(self);
}
void miniPlayerDidAppear(id self, SEL cmd, bool animated) {
    hooks::previous<&miniPlayerDidAppear>(self, cmd, animated);
    miniPlayerTitle(self);
}
void miniPlayerDidLayout(id self, SEL cmd) {
    hooks::previous<&miniPlayerDidLayout>(self, cmd);
    miniPlayerTitle(self);
}

// Transport buttons: light glyphs while dark, unless ColorFlow colours them.
// A layout in light mode gives the dark glyphs back, so that buttons
// whitened while dark do not stay white on the light screen.
id transportTint() { return dark() ? views::keptWhite<1.0, 0.7>() : views::keptWhite<0.0, 0.5>(); }
void transportSetTint(id self, SEL cmd, id colour) {
    if (!appState().colorflow) colour = transportTint();
    hooks::previous<&transportSetTint>(self, cmd, colour);
}
void transportLayout(id self, SEL cmd) {
    hooks::previous<&transportLayout>(self, cmd);
    if (!appState().colorflow) send<void>(self, sel<"setTintColor:">(), transportTint());
}

void artworkLayout(id self, SEL cmd) {
    hooks::previous<&artworkLayout>(self, cmd);
    send<void>(layerOf(self), sel("setCornerRadius:"), 4.0);
}

void marqueeLayout(id self, SEL cmd) {
    hooks::previous<&marqueeLayout>(self, cmd);
    for (id sub : ns::items(send<id>(self, sel("subviews")))) {
        id layer = layerOf(sub);
        clearLayerFilters(layer);
        send<void>(layer, sel("setContentsMultiplyColor:"), static_cast<id>(nullptr));
    }
}

void collectionSetBackground(id, SEL, id) {}
id collectionBackground(id, SEL) { return color::clear(); }

}  // namespace

void installMusicClasses(hooks::Group& g) {
    g.hook<&stackLayout>(kStackView, "layoutSubviews")
        .hook<&drawingLayout>(kDrawingView, "layoutSubviews")
        .hook<&miniPlayerDidLoad>(kMiniPlayer, "viewDidLoad")
        .hook<&miniPlayerDidAppear>(kMiniPlayer, "viewDidAppear:")
        .hook<&miniPlayerDidLayout>(kMiniPlayer, "viewDidLayoutSubviews")
        .hook<&transportLayout>(kTransportButton, "layoutSubviews")
        .hook<&transportSetTint>(kTransportButton, "setTintColor:")
        .hook<&artworkLayout>(kArtwork, "layoutSubviews")
        .hook<&marqueeLayout>(kMarquee, "layoutSubviews")
        .hook<&collectionSetBackground>(kNowPlayingCollection, "setBackgroundColor:")
        .hook<&collectionBackground>(kNowPlayingCollection, "backgroundColor");
}

}  // namespace umbraneapps::stock
