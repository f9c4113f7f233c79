// The content views draw themselves, read off real UIKit views: labels'
// text, image views' images (templates in the tint) and buttons' titles.
#include "sim/render/ViewTreeReader.h"

#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Host.h"
#include "common/Send.h"
#include "sim/device/Identities.h"
#include "sim/uikit/Image.h"
#include "tests/support/DeviceFixture.h"

#include <gtest/gtest.h>

namespace {

// Launches an app process and keeps it current for each test. Views from make() stay retained in
// held_ until TearDown.
class ViewTreeReaderTest : public testing_support::DeviceFixture {
protected:
    void SetUp() override {
        process_ = &launch(sim::identities::application("com.example.reader", "Reader"));
        scope_ = std::make_unique<Process::Scope>(*process_);
    }
    // Releases the held views and drains the pool before leaving the scope, so the views are freed
    // inside their own process.
    void TearDown() override {
        held_.clear();
        process_->drainPool();
        scope_.reset();
    }
    // Alloc and initWithFrame: on the class found by name. held_ keeps the view alive until
    // TearDown.
    id make(const char* cls, CGRect frame) {
        id v = send<id>(send<id>(host::lookUpClass(cls), sel("alloc")), sel("initWithFrame:"), frame);
        held_.emplace_back(sim::Strong::adopt(v));
        return v;
    }

    Process* process_ = nullptr;
    std::unique_ptr<Process::Scope> scope_;
    std::vector<sim::Strong> held_;
};

// The node of the first view below `node` (depth first) that has text.
const render::Node* firstText(const render::Node& node) {
    // Checks the node before its children, so the match is the first one in pre-order.
    if (node.text) return &node;
    for (const auto& child : node.children)
        if (const render::Node* found = firstText(child)) return found;
    return nullptr;
}

// A label with no text yields no text node. Once set, alignment value 1 must read as Centre, and
// the bold system font must come back as size 13 with bold set.
TEST_F(ViewTreeReaderTest, LabelDrawsItsTextInItsColourFontAndAlignment) {
    id label = make("UILabel", {{0, 0}, {200, 20}});
    EXPECT_FALSE(render::readViewTree(label).text) << "a label without text draws none";

    send<void>(label, sel("setText:"), ns::string("Hello"));
    send<void>(label, sel("setTextColor:"), color::rgba(1, 0, 0, 1));
    send<void>(label, sel("setTextAlignment:"), 1L);
    send<void>(label, sel("setNumberOfLines:"), 2L);
    send<void>(label, sel("setFont:"), send<id>(host::lookUpClass("UIFont"), sel("boldSystemFontOfSize:"), 13.0));
    render::Node node = render::readViewTree(label);
    ASSERT_TRUE(node.text);
    EXPECT_EQ(node.text->text, "Hello");
    EXPECT_EQ(node.text->colour, (render::Rgba{1, 0, 0, 1}));
    EXPECT_EQ(node.text->align, render::Text::Align::Centre);
    EXPECT_EQ(node.text->lines, 2);
    EXPECT_DOUBLE_EQ(node.text->size, 13);
    EXPECT_TRUE(node.text->bold);

    // Highlighted, it shows its highlighted text colour.
    send<void>(label, sel("setHighlightedTextColor:"), color::rgba(0, 0, 1, 1));
    send<void>(label, sel("setHighlighted:"), true);
    EXPECT_EQ(render::readViewTree(label).text->colour, (render::Rgba{0, 0, 1, 1}));
}

// The tint is set on the holder, not on the image view, so a template image's green can only come
// from the holder. An original image's tint is not checked.
TEST_F(ViewTreeReaderTest, ImageViewDrawsTemplatesInTheInheritedTint) {
    id holder = make("UIView", {{0, 0}, {100, 100}});
    send<void>(holder, sel("setTintColor:"), color::rgba(0, 1, 0, 1));
    id imageView = make("UIImageView", {{0, 0}, {30, 30}});
    send<void>(holder, sel("addSubview:"), imageView);
    EXPECT_FALSE(render::readViewTree(imageView).image) << "no image, nothing drawn";

    struct Case {
        long mode;
        bool isTemplate;
    } cases[] = {{sim::kRenderingAlwaysTemplate, true}, {sim::kRenderingAlwaysOriginal, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        send<void>(imageView, sel("setImage:"), sim::makeImage("gear", {30, 30}, c.mode));
        render::Node node = render::readViewTree(imageView);
        ASSERT_TRUE(node.image);
        EXPECT_EQ(node.image->isTemplate, c.isTemplate);
        if (c.isTemplate) {
            EXPECT_EQ(node.image->tint, (render::Rgba{0, 1, 0, 1}));
        }
    }
}

// The title is searched for anywhere under the button's node, since the test does not fix which
// node carries it.
TEST_F(ViewTreeReaderTest, ButtonDrawsItsTitleInItsTitleColour) {
    id button = make("UIButton", {{0, 0}, {120, 44}});
    send<void>(button, sel("setTitle:forState:"), ns::string("Done"), 0UL);
    send<void>(button, sel("setTitleColor:forState:"), color::rgba(1, 0.5, 0, 1), 0UL);
    render::Node node = render::readViewTree(button);
    const render::Node* title = firstText(node);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text->text, "Done");
    EXPECT_EQ(title->text->colour, (render::Rgba{1, 0.5, 0, 1}));
}

}  // namespace
