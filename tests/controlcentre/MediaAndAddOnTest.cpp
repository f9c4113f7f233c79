/*
 * Tests how media-control panels and the Control Centre add-on classes respond to dark-mode
 * settings, using the ThemingFixture. Each test starts the host with a settings dictionary built
 * by flags and creates host objects by class name. It lays them out, then checks layer filters,
 * hidden flags and colours before and after switchDarkMode. The Panel helper assembles a panel
 * controller with header artwork, a placeholder and a volume-slider thumb, so filtersOf can read
 * all four views' filters in a fixed order. Tests that loop over cases call stop at the end of
 * each pass, so the next start begins with fresh settings.
 */
#include "sim/addons/ControlCentreAddOn.h"
#include "sim/uikit/BackdropView.h"
#include "tests/support/ThemingFixture.h"

namespace {

using testing_support::flags;
using Filters = std::vector<std::string>;
// The filter list expected on a view the library has inverted, beside kNone for a view that
// carries no filter at all.
const Filters kInverted{"colorInvert"};
const Filters kNone{};

class MediaAndAddOnTest : public testing_support::ThemingFixture {
protected:
    // Sends a one-argument setter by selector name, so wiring a subview into its owner reads as
    // one call.
    void set(id object, const char* setter, id value) { send<void>(object, sel(setter), value); }
    id controllerView(id controller) { return send<id>(controller, sel("view")); }
    void layoutController(id controller) { send<void>(controller, sel("viewDidLayoutSubviews")); }
    // tint and text convert the host colour through rgba, so EXPECT_EQ can compare it with plain
    // RGBA values.
    color::RGBA tint(id view) { return rgba(send<id>(view, sel("tintColor"))); }
    color::RGBA text(id label) { return rgba(send<id>(label, sel("textColor"))); }

    // The media controls panel with its artwork, placeholder and volume thumb.
    struct Panel {
        id controller, artwork, placeholder, thumb;
        std::vector<id> views() const;
    };
    // Sets the style first, then puts artwork and placeholder into a header and the thumb into a
    // slider inside a volume container. It never lays the controller out; each test calls
    // layoutController itself.
    Panel panel(long style) {
        Panel p{};
        p.controller = object("MediaControlsPanelViewController");
        send<void>(p.controller, sel("setStyle:"), style);
        id header = view("MediaControlsHeaderView");
        set(header, "setArtworkView:", p.artwork = view("UIView"));
        set(header, "setPlaceholderArtworkView:", p.placeholder = view("UIView"));
        set(p.controller, "setHeaderView:", header);
        id container = view("MediaControlsVolumeContainerView");
        id slider = view("MediaControlsVolumeSlider");
        set(slider, "setThumbView:", p.thumb = view("UIView"));
        set(container, "setVolumeSlider:", slider);
        set(p.controller, "setVolumeContainerView:", container);
        return p;
    }
    // The order is the controller's view, artwork, placeholder, thumb; all() repeats one list four
    // times, so a single EXPECT_EQ covers every view.
    std::vector<Filters> filtersOf(const Panel& p) {
        return {filters(controllerView(p.controller)), filters(p.artwork), filters(p.placeholder), filters(p.thumb)};
    }
    static std::vector<Filters> all(const Filters& f) { return {f, f, f, f}; }

    // Installs the add-on before start, because the SpringBoard case without installation in
    // TheAddOnExistsOnly… finds none of its classes.
    void startWithAddOn(const plist::Dict& settings) {
        device().installAddOn(sim::kControlCentreAddOn);
        start(settings);
    }
};

TEST_F(MediaAndAddOnTest, TheMediaPanelOfStyle3IsInvertedFourTimesAndFollowsSwitches) {
    start(flags({{"enabled", true}, {"enableMedia", true}}));
    Panel p = panel(3);
    // Layout applies the inversion to all four views at once.
    layoutController(p.controller);
    EXPECT_EQ(filtersOf(p), all(kInverted));
    // No layout happens between these checks, so the change comes from a listener the panel
    // registered at layout.
    switchDarkMode(false);
    EXPECT_EQ(filtersOf(p), all(kNone));
    // A layout in light mode must not bring the inversion back.
    layoutController(p.controller);
    EXPECT_EQ(filtersOf(p), all(kNone));
    switchDarkMode(true);
    EXPECT_EQ(filtersOf(p), all(kInverted));
}

TEST_F(MediaAndAddOnTest, OnlyStyle3PanelsWithTheMediaSettingAreInvertedAtLayout) {
    struct Case {
        bool enableMedia;
        long style;
        Filters afterLayout;
    };
    // Only style 3 with enableMedia on is inverted; style 1, or the media setting off, leaves
    // every view without filters.
    for (const Case& c : {Case{true, 3, kInverted}, Case{true, 1, kNone}, Case{false, 3, kNone}}) {
        start(flags({{"enabled", true}, {"enableMedia", c.enableMedia}}));
        Panel p = panel(c.style);
        layoutController(p.controller);
        EXPECT_EQ(filtersOf(p), all(c.afterLayout)) << c.enableMedia << " " << c.style;
        // For the inverted case the dark switch restores the inversion, so all three cases end
        // where layout left them.
        switchDarkMode(false);
        switchDarkMode(true);
        EXPECT_EQ(filtersOf(p), all(c.afterLayout)) << "a panel that never registered stays as it was";
        // Stops the host so the next case starts with its own settings.
        stop();
    }
}

TEST_F(MediaAndAddOnTest, ARegisteredPanelKeepsReactingWhateverItsStyleBecomes) {
    start(flags({{"enabled", true}, {"enableMedia", true}}));
    Panel p = panel(3);
    layoutController(p.controller);
    // The style changes after registration, yet the next two switches still apply, so registration
    // is not undone by the style.
    send<void>(p.controller, sel("setStyle:"), 1L);
    switchDarkMode(false);
    EXPECT_EQ(filtersOf(p), all(kNone));
    switchDarkMode(true);
    EXPECT_EQ(filtersOf(p), all(kInverted));
}

TEST_F(MediaAndAddOnTest, APanelMissingItsSubviewsStillInvertsItsView) {
    start(flags({{"enabled", true}, {"enableMedia", true}}));
    // A controller with no header or volume container, so only its own view can be checked.
    id controller = object("MediaControlsPanelViewController");
    send<void>(controller, sel("setStyle:"), 3L);
    // Layout tolerates the missing artwork, placeholder and thumb and still inverts the
    // controller's view.
    layoutController(controller);
    EXPECT_EQ(filters(controllerView(controller)), kInverted);
    switchDarkMode(false);
    EXPECT_EQ(filters(controllerView(controller)), kNone);
}

TEST_F(MediaAndAddOnTest, TheAddOnExistsOnlyInSpringBoardOfADeviceThatHasIt) {
    struct Case {
        bool installed;
        sim::Identity host;
        bool present;
    };
    // Not installed, installed in SpringBoard, installed but hosted in a widget: only the middle
    // case exposes the classes.
    const Case cases[] = {{false, sim::identities::springBoard(), false},
                          {true, sim::identities::springBoard(), true},
                          {true, sim::identities::remindersWidget(), false}};
    for (const Case& c : cases) {
        if (c.installed) device().installAddOn(sim::kControlCentreAddOn);
        start(flags({{"enabled", true}}), c.host);
        for (const char* name : {"HSKCompactMediaViewController", "HSKCardBackdropView",
                                 "HSKSettingsCardViewController", "HSKControlCenterPage", "HSKButtonView",
                                 "HSKDualSlidersViewController", "HSKSplitButtonView", "HSKSliderView"}) {
            // lookUpClass returns null for a class the running process does not have.
            Class cls = host::lookUpClass(name);
            EXPECT_EQ(cls != nullptr, c.present) << name << " in " << c.host.name;
            if (cls) {
                // Each class that is present must have an implementation for enableNotification:.
                EXPECT_TRUE(host::implementationLookup(cls, sel("enableNotification:"))) << name;
            }
        }
        stop();
    }
}

TEST_F(MediaAndAddOnTest, TheCompactMediaCardIsInvertedWithItsArtwork) {
    startWithAddOn(flags({{"enabled", true}}));
    id card = object("HSKCompactMediaViewController");
    id artwork = view("UIView");
    set(card, "setArtworkView:", artwork);
    layoutController(card);
    // The card's view and its artwork are inverted together at layout.
    EXPECT_EQ(filters(controllerView(card)), kInverted);
    EXPECT_EQ(filters(artwork), kInverted);
    switchDarkMode(false);
    EXPECT_EQ(filters(controllerView(card)), kNone);
    EXPECT_EQ(filters(artwork), kNone);
    switchDarkMode(true);
    EXPECT_EQ(filters(artwork), kInverted);
}

TEST_F(MediaAndAddOnTest, TheCardBackdropTradesPlacesWithItsSubstitute) {
    startWithAddOn(flags({{"enabled", true}}));
    id card = view("HSKCardBackdropView", CGRectMake(0, 0, 340, 200));
    id own = view("UIView", CGRectMake(0, 0, 340, 200));
    send<void>(card, sel("addSubview:"), own);
    set(card, "setBackdropView:", own);
    // The observer count before layout, so the increase can be measured exactly.
    std::size_t before = observers(listener::kEnableNotification);

    layout(card);
    // The first layout creates the substitute; the checks below expect style 1001, the card's full
    // 340 by 200 bounds, the topmost subview, clipping on, and the card's own backdrop hidden.
    id s = send<id>(card, sel("substitutedBackdropView"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(send<long>(s, sel("style")), 1001);
    EXPECT_EQ(send<CGRect>(s, sel("frame")), CGRectMake(0, 0, 340, 200));
    EXPECT_EQ(ns::items(send<id>(card, sel("subviews"))).back(), s);
    EXPECT_TRUE(send<bool>(card, sel("clipsToBounds")));
    EXPECT_TRUE(hidden(own));
    EXPECT_FALSE(hidden(s));

    // A second layout reuses the same substitute and adds no second observer, so the count rises
    // by one in total.
    layout(card);
    EXPECT_EQ(send<id>(card, sel("substitutedBackdropView")), s);
    EXPECT_EQ(observers(listener::kEnableNotification), before + 1);
    // Each switch swaps which of the two backdrops is hidden.
    switchDarkMode(false);
    EXPECT_FALSE(hidden(own));
    EXPECT_TRUE(hidden(s));
    switchDarkMode(true);
    EXPECT_TRUE(hidden(own));
    EXPECT_FALSE(hidden(s));

    // Made in light mode, the substitute starts hidden.
    switchDarkMode(false);
    // A card with no backdrop of its own, laid out in light mode, still gets a substitute, created
    // hidden.
    id lightCard = view("HSKCardBackdropView", CGRectMake(0, 0, 340, 200));
    layout(lightCard);
    EXPECT_TRUE(hidden(send<id>(lightCard, sel("substitutedBackdropView"))));
}

TEST_F(MediaAndAddOnTest, OverlaysOfTheSettingsCardAndPagesInBothModes) {
    // enabled false starts the host in light mode.
    startWithAddOn(flags({{"enabled", false}}));
    // Dark and light are the overlay colours the library sets; host is the colour the overlays are
    // given before layout.
    const color::RGBA dark{0, 0, 0, 0.25}, light{1, 1, 1, 0.5}, host{0.2, 0.4, 0.6, 1};
    id card = object("HSKSettingsCardViewController");
    id page = object("HSKControlCenterPage");
    id cardOverlay = view("UIView"), pageOverlay = view("UIView");
    set(card, "setWhiteOverlayView:", cardOverlay);
    set(page, "setWhiteOverlayView:", pageOverlay);
    for (id overlay : {cardOverlay, pageOverlay}) set(overlay, "setBackgroundColor:", color::rgba(0.2, 0.4, 0.6, 1));

    layoutController(card);
    layoutController(page);
    // In light mode the card's overlay is recoloured at layout while the page's is not.
    EXPECT_EQ(background(cardOverlay), light);
    EXPECT_EQ(background(pageOverlay), host);  // the page keeps whatever it had

    // Both overlays follow the switch, so the page registered a listener at its light-mode layout
    // without changing colour then.
    switchDarkMode(true);
    EXPECT_EQ(background(cardOverlay), dark);
    EXPECT_EQ(background(pageOverlay), dark);
    layoutController(page);
    EXPECT_EQ(background(pageOverlay), dark);
    switchDarkMode(false);
    EXPECT_EQ(background(cardOverlay), light);
    EXPECT_EQ(background(pageOverlay), light);
}

TEST_F(MediaAndAddOnTest, ButtonsAndSlidersShowWhiteGlyphsInDarkModeAndBlackAfterwards) {
    startWithAddOn(flags({{"enabled", true}}));
    const color::RGBA white{1, 1, 1, 1}, black{0, 0, 0, 1};
    // Gives a view's layer a single vibrantDark filter and returns the view, so it can wrap view
    // creation.
    auto vibrant = [&](id view) {
        send<void>(
            layerOf(view), sel("setFilters:"),
            ns::array({send<id>(host::lookUpClass("CAFilter"), sel("filterWithType:"), ns::string("vibrantDark"))}));
        return view;
    };

    id button = view("HSKButtonView");
    id buttonImage = vibrant(view("UIImageView"));
    set(button, "setImageView:", buttonImage);
    id sliders = object("HSKDualSlidersViewController");
    id switchButton = vibrant(view("UIButton"));
    set(sliders, "setSwitchButton:", switchButton);
    id split = view("HSKSplitButtonView");
    id splitImage = vibrant(view("UIImageView")), splitLabel = vibrant(view("UILabel"));
    set(split, "setImageView:", splitImage);
    set(split, "setLabelView:", splitLabel);
    id slider = view("HSKSliderView");
    // attach stores each view in the slider's named ivar; only the track carries the vibrant
    // filter.
    id track = attach(slider, "_maxTrackClipView", vibrant(view("UIView")));
    id maxImage = attach(slider, "_maxValueImageView", view("UIImageView"));
    id minImage = attach(slider, "_minValueImageView", view("UIImageView"));

    layout(button);
    layoutController(sliders);
    layout(split);
    layout(slider);
    // After a dark layout, every glyph is tinted white and every vibrant filter is gone, the
    // track's included.
    for (id glyph : {buttonImage, switchButton, splitImage, maxImage, minImage}) EXPECT_EQ(tint(glyph), white);
    EXPECT_EQ(text(splitLabel), white);
    for (id cleared : {buttonImage, switchButton, splitImage, splitLabel, track}) EXPECT_EQ(filters(cleared), kNone);

    switchDarkMode(false);
    for (id glyph : {buttonImage, switchButton, splitImage, maxImage, minImage}) EXPECT_EQ(tint(glyph), black);
    EXPECT_EQ(text(splitLabel), black);

    // Putting the filter back in light mode shows which step clears it. The dark switch clears the
    // button image again, while the track keeps its filter.
    vibrant(buttonImage);
    vibrant(track);
    switchDarkMode(true);
    for (id glyph : {buttonImage, switchButton, splitImage, maxImage, minImage}) EXPECT_EQ(tint(glyph), white);
    EXPECT_EQ(text(splitLabel), white);
    EXPECT_EQ(filters(buttonImage), kNone);
    EXPECT_EQ(filters(track), Filters{"vibrantDark"});  // the track is cleared at layout only
}

}  // namespace
