/*
 * Checks how UI elements get their screen rectangles and which element a press lands on. A test
 * builds a canvas with widgets, has `layoutUi` turn the scene into a list of rectangles for one
 * window size, then looks elements up with `find` or probes points with `hitTest`. The layout is a
 * snapshot: after a widget is moved, hidden or opened, the tests lay the scene out again before
 * looking. Coordinates run y up from the bottom-left corner, so a larger y is higher on screen.
 */
#include <gtest/gtest.h>

#include "engine/ui/build.h"
#include "engine/ui/layout.h"

using namespace bf;
using namespace bf::ui;

namespace {
// Compares the four edges separately, so a failure shows which edge is off; `what` names the table
// row when the caller loops over cases.
void expectRect(Rect r, Rect want, const char* what = "") {
    EXPECT_NEAR(r.min.x, want.min.x, 1e-3f) << what;
    EXPECT_NEAR(r.min.y, want.min.y, 1e-3f) << what;
    EXPECT_NEAR(r.max.x, want.max.x, 1e-3f) << what;
    EXPECT_NEAR(r.max.y, want.max.y, 1e-3f) << what;
}
}  // namespace

// The match value blends the logarithms of the two ratios, not the ratios themselves. At 1920 x
// 540 the width ratio is 1 and the height ratio 0.5, so a match of 0.5 gives 2^(-0.5) = 0.7071,
// where a plain average would give 0.75. An empty screen has no usable logarithm and must yield 1.
TEST(CanvasScale, BlendsWidthAndHeightInLogSpace) {
    Canvas c;  // 1920 x 1080
    struct Case {
        float match;
        Vec2 screen;
        float scale;
    } cases[] = {
        {0.5f, {1920, 1080}, 1},   {0.5f, {960, 540}, 0.5f},  {0.5f, {3840, 2160}, 2},
        {0.0f, {1920, 540}, 1},    {1.0f, {1920, 540}, 0.5f}, {0.5f, {1920, 540}, 0.70710678f},
        {0.5f, {0, 0}, 1},
    };
    for (auto k : cases) {
        c.matchWidthOrHeight = k.match;
        EXPECT_NEAR(canvasScale(c, k.screen), k.scale, 1e-5f) << k.match << " " << k.screen.x;
    }
}

// An anchored rect uses its anchor as its pivot too: the top-left case starts from (100, 700),
// moves by (20, -20) to (120, 680), and hangs its 200 x 80 size down and right from there.
// `stretch` takes its margins in the order left, bottom, right, top. The scale multiplies offsets,
// sizes and margins but not the parent, so at scale 2 the right margin of 30 puts the edge at 1100
// - 60 = 1040.
TEST(LayoutRect, AnchorsPivotsAndMarginsInsideTheParent) {
    Rect parent{{100, 200}, {1100, 700}};  // 1000 x 500
    struct Case {
        const char* what;
        UiRect r;
        float scale;
        Rect want;
    } cases[] = {
        {"top-left corner", UiRect::anchored({0, 1}, {20, -20}, {200, 80}), 1,
         {{120, 600}, {320, 680}}},
        {"centre", UiRect::anchored({0.5f, 0.5f}, {0, 0}, {100, 50}), 1, {{550, 425}, {650, 475}}},
        {"stretch with margins", UiRect::stretch(10, 20, 30, 40), 1, {{110, 220}, {1070, 660}}},
        {"margins scale", UiRect::stretch(10, 20, 30, 40), 2, {{120, 240}, {1040, 620}}},
        {"bottom-right at double scale", UiRect::anchored({1, 0}, {-10, 10}, {100, 50}), 2,
         {{880, 220}, {1080, 320}}},
        {"top row", UiRect::row(1, -10, 60, 5), 1, {{105, 630}, {1095, 690}}},
    };
    for (auto& c : cases) expectRect(layoutRect(c.r, parent, c.scale), c.want, c.what);
}

// The member order matters: the canvas is created inside `scene`, and `root` is read from
// `canvas`, so each must be initialized after the one it uses.
struct UiScene {
    Scene scene;
    Canvas& canvas = createCanvas(scene, "Canvas");
    GameObject& root = canvas.gameObject();
};

// The three windows keep the 16:9 shape, so the canvas scale equals `k` and the whole rect scales
// with it. At `k` = 0.5 the button spans x 840 to 940 and y 470 to 520.
TEST(Layout, RectsFollowTheWindowSize) {
    UiScene s;
    Button& b = createButton(s.root, "Options", UiRect::anchored({1, 1}, {-40, -40}, {200, 100}), "Options");
    for (float k : {0.5f, 1.0f, 2.0f}) {
        UiLayout l = layoutUi(s.scene, {1920 * k, 1080 * k});
        const UiElement* e = l.find(b.gameObject());
        ASSERT_NE(e, nullptr);
        expectRect(e->rect, {{(1920 - 240) * k, (1080 - 140) * k}, {(1920 - 40) * k, (1080 - 40) * k}});
    }
}

TEST(Layout, DrawingOrderAndTopmostHit) {
    UiScene s;
    Panel& back = createPanel(s.root, "Back", UiRect::stretch());
    // First covers x 760 to 1160 and Second x 860 to 1260, both at y 340 to 740. So x = 1000 lies
    // in both buttons and x = 800 in First alone.
    Button& first = createButton(back.gameObject(), "First", UiRect::anchored({0.5f, 0.5f}, {}, {400, 400}), "1");
    Button& second = createButton(back.gameObject(), "Second", UiRect::anchored({0.5f, 0.5f}, {100, 0}, {400, 400}), "2");
    Canvas& over = createCanvas(s.scene, "Overlay", 10);
    Panel& popup = createPanel(over.gameObject(), "Popup", UiRect::anchored({0, 0}, {}, {300, 300}));
    // Created before the overlay but sorted below it.
    Canvas& under = createCanvas(s.scene, "Under", -1);
    createPanel(under.gameObject(), "Far", UiRect::stretch());

    UiLayout l = layoutUi(s.scene, {1920, 1080});
    // `find` returns a pointer into `elements`, so the difference is the element's place in the
    // drawing order, where later means on top.
    auto index = [&](GameObject& o) { return l.find(o) - l.elements.data(); };
    EXPECT_LT(index(under.gameObject()), index(s.root));
    EXPECT_LT(index(back.gameObject()), index(first.gameObject()));
    EXPECT_LT(index(first.gameObject()), index(second.gameObject()));
    EXPECT_LT(index(second.gameObject()), index(popup.gameObject()));

    // Overlapping siblings: the later one wins; its label (no raycast) does not.
    UiHit hit = hitTest(l, {1000, 540});
    ASSERT_TRUE(hit.element);
    EXPECT_EQ(hit.element->object, &second.gameObject());
    EXPECT_EQ(hitTest(l, {800, 540}).element->object, &first.gameObject());
    EXPECT_EQ(hitTest(l, {100, 100}).element->object, &popup.gameObject());
    // This point is outside both buttons and the popup, so the press falls through to the
    // full-screen panel. The equally large panel on the canvas sorted at -1 must not win.
    EXPECT_EQ(hitTest(l, {100, 1000}).element->object, &back.gameObject());

    second.gameObject().setActive(false);
    popup.gameObject().setActive(false);
    // Deactivated objects drop out only when the scene is laid out anew. The press then reaches
    // whatever was underneath: First below Second, and the back panel below the popup.
    l = layoutUi(s.scene, {1920, 1080});
    EXPECT_EQ(l.find(second.gameObject()), nullptr);
    EXPECT_EQ(hitTest(l, {1000, 540}).element->object, &first.gameObject());
    EXPECT_EQ(hitTest(l, {100, 100}).element->object, &back.gameObject());
}

// Both elements fill the screen, so a press at the centre could miss them only because neither
// takes raycasts. A disabled canvas goes further and contributes no elements at all.
TEST(Layout, NothingWithoutARaycastTargetCatchesAPress) {
    UiScene s;
    createText(s.root, "Caption", UiRect::stretch(), "Hello");
    Image& img = createImage(s.root, "Picture", UiRect::stretch(), {Icon::Star, {}});
    img.raycastTarget = false;
    UiLayout l = layoutUi(s.scene, {1920, 1080});
    EXPECT_FALSE(hitTest(l, {960, 540}).any());
    s.canvas.setEnabled(false);
    EXPECT_TRUE(layoutUi(s.scene, {1920, 1080}).elements.empty());
}

TEST(Layout, ScrollContentMovesWithThePositionAndIsClippedToTheViewport) {
    UiScene s;
    // Viewport 400 tall at the centre, content 1000 tall: 600 to scroll.
    ScrollView& sv = createScrollView(s.root, "Scroll", UiRect::anchored({0.5f, 0.5f}, {}, {800, 400}), 1000);
    GameObject& content = *sv.content;
    Button& low = createButton(content, "Low", UiRect::anchored({0.5f, 0}, {0, 50}, {200, 100}), "Low");

    UiLayout l = layoutUi(s.scene, {1920, 1080});
    EXPECT_FLOAT_EQ(sv.scrollRange(), 600);
    // The view starts scrolled to the top: the viewport spans y 340 to 740, the content's top edge
    // sits at 740, and its other 600 units hang below, down to -260.
    expectRect(l.find(content)->rect, {{560, -260}, {1360, 740}});
    // The low button lies below the viewport: drawn clipped, never hit.
    Vec2 lowCentre = l.find(low.gameObject())->rect.center();
    EXPECT_LT(lowCentre.y, 340);
    // The button's centre is at y = -260 + 50 + 50 = -160. What else the point may hit doesn't
    // matter, so an empty result and another element both pass.
    UiHit hit = hitTest(l, lowCentre);
    EXPECT_TRUE(!hit.element || hit.element->object != &low.gameObject());

    // Position 0 is the bottom end: the content moves up by the full range of 600, from -260 to
    // 340, and the button's centre comes to y = 440, inside the viewport.
    sv.setVerticalNormalizedPosition(0);
    l = layoutUi(s.scene, {1920, 1080});
    expectRect(l.find(content)->rect, {{560, 340}, {1360, 1340}});
    EXPECT_EQ(hitTest(l, l.find(low.gameObject())->rect.center()).element->object, &low.gameObject());
}

TEST(Layout, OpenDropdownListDropsBelowOrFlipsAboveAndBlocksEverything) {
    UiScene s;
    // Low spans y 100 to 180, leaving just 100 units beneath it, while High spans y 900 to 980
    // with plenty of room below. That difference decides which way each list opens.
    Dropdown& low = createDropdown(s.root, "Low", UiRect::anchored({0.5f, 0}, {0, 100}, {400, 80}),
                                   {"A", "B", "C"});
    Dropdown& high = createDropdown(s.root, "High", UiRect::anchored({0.5f, 1}, {0, -100}, {400, 80}),
                                    {"A", "B", "C"});
    high.show();
    UiLayout l = layoutUi(s.scene, {1920, 1080});
    ASSERT_TRUE(l.openList);
    EXPECT_EQ(l.openList->items.size(), 3u);
    EXPECT_LT(l.openList->list.max.y, l.find(high.gameObject())->rect.min.y);
    EXPECT_GT(l.openList->items[0].min.y, l.openList->items[1].min.y);  // first option on top
    UiHit hit = hitTest(l, l.openList->items[2].center());
    EXPECT_EQ(hit.listItem, 2);
    // A press outside the open list picks no item, hence -1, but it is still caught, so it can't
    // reach widgets behind the list.
    hit = hitTest(l, {10, 10});
    EXPECT_TRUE(hit.blockedByList);
    EXPECT_EQ(hit.listItem, -1);

    // The layout exposes a single open list, so High is closed before Low is opened; otherwise the
    // check below could be looking at the wrong one.
    high.hide();
    low.show();
    l = layoutUi(s.scene, {1920, 1080});
    EXPECT_GT(l.openList->list.min.y, l.find(low.gameObject())->rect.max.y);  // no room below
}
