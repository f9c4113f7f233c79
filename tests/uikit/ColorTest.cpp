/*
 * Tests the colour helpers and UIColor messages of the simulated UIKit. It covers reading
 * components from each kind of colour, equality and hashing by components, named colours shared
 * within one process, and the round trip through a CGColor reference. Each test runs inside the
 * application process that UIKitFixture launches and enters, so class lookups and named colours
 * resolve in that process.
 */
#include "sim/uikit/Color.h"
#include "tests/uikit/UIKitFixture.h"

namespace {

using testing_support::UIKitFixture;
using RGBA = color::RGBA;

class ColorTest : public UIKitFixture {};

// Looked up on every call rather than cached.
Class uiColor() { return host::lookUpClass("UIColor"); }

TEST_F(ColorTest, ComponentsOfEveryKindOfColour) {
    struct Case {
        const char* what;
        id colour;
        RGBA expected;
    };
    // Each case pairs a colour with the RGBA that components must give. A grey level is copied
    // into red, green and blue, so white(0.25, 0.5) reads as {0.25, 0.25, 0.25, 0.5}. A null
    // colour reads as all zeros, the same as clear.
    const Case cases[] = {
        {"white level", color::white(0.25, 0.5), {0.25, 0.25, 0.25, 0.5}},
        {"components", color::rgba(0.1, 0.2, 0.3, 0.4), {0.1, 0.2, 0.3, 0.4}},
        {"clear", color::clear(), {0, 0, 0, 0}},
        {"black", color::black(), {0, 0, 0, 1}},
        {"white", color::whiteColor(), {1, 1, 1, 1}},
        {"gray", send<id>(uiColor(), sel("grayColor")), {0.5, 0.5, 0.5, 1}},
        {"with alpha", color::withAlpha(color::rgba(1, 0.5, 0, 1), 0.3), {1, 0.5, 0, 0.3}},
        {"through a reference", color::fromCGColor(color::cgColor(color::rgba(0.2, 0.4, 0.6, 0.8))),
         {0.2, 0.4, 0.6, 0.8}},
        {"none", nullptr, {0, 0, 0, 0}},
    };
    // The case label is streamed into the failure message, so a mismatch names the colour that
    // failed.
    for (const auto& c : cases) EXPECT_EQ(color::components(c.colour), c.expected) << c.what;
}

TEST_F(ColorTest, EqualityIsByComponentsAndNoneEqualsNothing) {
    EXPECT_TRUE(color::equal(color::white(1, 1), color::whiteColor()));
    EXPECT_TRUE(color::equal(color::rgba(0.5, 0.5, 0.5, 1), color::white(0.5, 1)));
    EXPECT_TRUE(color::equal(color::white(0, 0), color::clear()));
    EXPECT_FALSE(color::equal(color::white(0, 0.5), color::white(0, 0.6)));
    EXPECT_FALSE(color::equal(color::black(), nullptr));
    // Two nulls compare unequal, so equal is not plain pointer identity.
    EXPECT_FALSE(color::equal(nullptr, nullptr));
    // A colour is not its own reference.
    id c = color::black();
    // A UIColor is not equal to its own CGColor reference, even though both carry the same
    // components.
    EXPECT_FALSE(send<bool>(c, sel("isEqual:"), color::cgColor(c)));
    // A colour built from a grey level and one built from matching components must hash alike, as
    // their equality requires.
    EXPECT_EQ(send<NSUInteger>(color::white(0.3, 1), sel("hash")), send<NSUInteger>(color::rgba(0.3, 0.3, 0.3, 1), sel("hash")));
}

TEST_F(ColorTest, NamedColoursAreSharedPerProcess) {
    for (const char* name : {"whiteColor", "blackColor", "clearColor", "grayColor", "systemBlueColor"}) {
        id first = send<id>(uiColor(), sel(name));
        // Draining the pool between the two lookups shows the named colour outlives autorelease
        // instead of being made again.
        process_->drainPool();
        EXPECT_EQ(send<id>(uiColor(), sel(name)), first) << name;
    }
    id here = color::clear();
    // A second process gets its own clear colour, so named colours are shared per process, not
    // across processes.
    Process& other = launch(sim::identities::application("com.example.other", "Other"));
    Process::Scope in(other);
    EXPECT_NE(color::clear(), here);
}

TEST_F(ColorTest, ReferencesAreStableAndImmutableColoursCopyToThemselves) {
    id c = color::rgba(0.1, 0.2, 0.3, 1);
    id ref = color::cgColor(c);
    // Asking twice for the reference gives back the same object, not a new one.
    EXPECT_EQ(color::cgColor(c), ref);
    EXPECT_EQ(ns::classNameOf(ref), "CGColor");
    EXPECT_EQ(sim::rgbaOf(ref), (RGBA{0.1, 0.2, 0.3, 1}));
    EXPECT_TRUE(send<bool>(ref, sel("isEqual:"), color::cgColor(color::rgba(0.1, 0.2, 0.3, 1))));
    // Copying an immutable colour returns the receiver itself, but the copy still counts as owned,
    // so it is released.
    id copy = send<id>(c, sel("copy"));
    EXPECT_EQ(copy, c);
    host::release(copy);
    // A null reference converts to a null colour.
    EXPECT_EQ(color::fromCGColor(nullptr), nullptr);
}

}  // namespace
