/*
 * Tests the item grid by itself, on a small fixture scene with a bare host layer instead of a real
 * level. Most tests call touchDown() directly and check which part answered: a tab, an arrow, an
 * item or none. A tab opens the panel on the current page, the arrows turn pages, and choosing an
 * item closes the panel, reports the choice and sends a copy flying to the category's target,
 * where the landing is reported. Further tests cover the layouts of the dressing levels and a
 * flight under a host squeezed vertically.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "LevelTestSupport.h"
#include "framework/SceneFactory.h"
#include "framework/loadAd.h"
#include "levels/ItemGrid.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "timeline/SceneFile.h"

namespace {

using levels_test::timesPlayed;

// Calls the layer's init directly and passes over loadAd's own, so the host starts without what
// that would set up. The flight tests depend on this: they expect main_ to be the host's single
// child once the copy has gone.
class GridHost : public loadAd {
 public:
  bool init() override { return bw::Layer::init(); }
};

// Fixture LevelsGrid.csb: the panel "grid" is moved to (100, 50), so its slots (100, 400) and
// (100, 250) are at (200, 450) and (200, 300) on the screen, the next-page arrow at (250, 70) and
// the previous-page arrow at (150, 70). Tab btn1 is at (600, 500); tab btn2 lies over the
// next-page arrow, so that a tap there shows which of them answers.
const bw::Vec2 kSlot0{200, 450};
const bw::Vec2 kSlot1{200, 300};
const bw::Vec2 kNextArrow{250, 70};
const bw::Vec2 kPreviousArrow{150, 70};
const bw::Vec2 kTab1{600, 500};
const bw::Vec2 kTab2{250, 70};

// Two categories of three pages with two slots make twelve items, numbered 1 to 6 in each
// category. Category 0 is the small flight, so its copy starts at scale 0.25, while category 1
// flies at full size.
ItemGridLayout fixtureLayout() {
  ItemGridLayout layout;
  layout.categoryCount = 2;
  layout.pageCount = 3;
  layout.slotsPerPage = 2;
  layout.slotPositions = {{100, 400}, {100, 250}};
  layout.folders = {"LevelsGrid/Cat1/", "LevelsGrid/Cat2/"};
  layout.selectionSound = "selection.mp3";
  layout.smallFlightCategory = 0;
  layout.smallFlightStartScale = 0.25f;
  layout.smallFlightEndScale = 0.5f;
  return layout;
}

class ItemGridTest : public levels_test::LevelStage {
 protected:
  void SetUp() override {
    LevelStage::SetUp();
    scene_ = bw::Scene::create();
    host_ = createScreen<GridHost>();
    scene_->addChild(host_);
    main_ = bw::SceneFile::createNode("LevelsGrid/LevelsGrid.csb");
    ASSERT_NE(main_, nullptr);
    host_->addChild(main_);
    // The scene runs before the grid is built, so that the flights started later advance with the
    // director's frames.
    bw::Director::instance().runWithScene(scene_);
    ItemGrid::Reactions reactions;
    reactions.chosen = [this](int category, int n) { chosen_.emplace_back(category, n); };
    reactions.landed = [this](int category, int n) { landed_.emplace_back(category, n); };
    grid_ = std::make_unique<ItemGrid>(fixtureLayout(), *host_, std::move(reactions));
    // Tabs and targets are matched to categories by their place in these lists: category 0 has
    // btn1 and target1, category 1 has btn2 and target2.
    grid_->build(main_, {main_->getChildByName("btn1"), main_->getChildByName("btn2")},
                 {target(1), target(2)});
    director_.frames(1);
  }

  bw::Sprite* target(int n) {
    return dynamic_cast<bw::Sprite*>(main_->getChildByName("target" + std::to_string(n)));
  }

  // Lists by category, then page, then slot. The comparisons with expected vectors depend on this
  // order.
  std::vector<bw::Sprite*> shownItems() const {
    std::vector<bw::Sprite*> shown;
    for (int c = 0; c < 2; ++c) {
      for (int p = 0; p < 3; ++p) {
        for (int s = 0; s < 2; ++s) {
          if (grid_->item(c, p, s)->isVisible()) shown.push_back(grid_->item(c, p, s));
        }
      }
    }
    return shown;
  }

  // Makes the tab active first, since an inactive one does not answer, and leaves it active. After
  // openCategory(1), btn2 therefore takes taps meant for the next-page arrow until setTabActive(1,
  // false) is called.
  void openCategory(int category) {
    grid_->setTabActive(category, true);
    ASSERT_EQ(grid_->touchDown(category == 0 ? kTab1 : kTab2), ItemGrid::Hit::Tab);
  }

  bw::Scene* scene_ = nullptr;
  GridHost* host_ = nullptr;
  bw::Node* main_ = nullptr;
  std::unique_ptr<ItemGrid> grid_;
  std::vector<std::pair<int, int>> chosen_, landed_;
};

TEST_F(ItemGridTest, FillingNumbersTheSmallPicturesOfEveryPage) {
  for (int c = 0; c < 2; ++c) {
    for (int p = 0; p < 3; ++p) {
      for (int s = 0; s < 2; ++s) {
        bw::Sprite* item = grid_->item(c, p, s);
        ASSERT_NE(item, nullptr);
        // Items count on across pages from 1: page 2, slot 1 gives 2 * 2 + 1 + 1 = 6, with tag 5.
        // The factor 2 is the fixture's slotsPerPage.
        const int n = p * 2 + s + 1;
        EXPECT_EQ(item->getTag(), n - 1);
        EXPECT_EQ(item->getParent(), grid_->panel());
        EXPECT_EQ(item->getLocalZOrder(), 2);
        EXPECT_EQ(item->getPosition(), fixtureLayout().slotPositions[static_cast<size_t>(s)]);
        const std::string small =
            fixtureLayout().folders[static_cast<size_t>(c)] + "Small/" + std::to_string(n) + ".png";
        // Compares texture pointers, which works because the cache returns the same texture for a
        // path it has already loaded.
        EXPECT_EQ(item->getTexture(), bw::TextureCache::instance().addImage(small)) << small;
      }
    }
  }
  EXPECT_EQ(grid_->item(2, 0, 0), nullptr);
  EXPECT_EQ(grid_->item(0, 3, 0), nullptr);
}

TEST_F(ItemGridTest, ANewFolderShowsItsOwnSmallPicturesInThatCategoryOnly) {
  // Category 1 uses Cat2 from the start, so both categories show the same pictures in the loop.
  // Giving category 1 the Cat1 folder afterwards shows that each keeps a folder of its own.
  grid_->setFolder(0, "LevelsGrid/Cat2/");
  auto& textures = bw::TextureCache::instance();
  for (int p = 0; p < 3; ++p) {
    for (int s = 0; s < 2; ++s) {
      const std::string n = std::to_string(p * 2 + s + 1);
      EXPECT_EQ(grid_->item(0, p, s)->getTexture(),
                textures.addImage("LevelsGrid/Cat2/Small/" + n + ".png"));
      EXPECT_EQ(grid_->item(1, p, s)->getTexture(),
                textures.addImage("LevelsGrid/Cat2/Small/" + n + ".png"));
    }
  }
  grid_->setFolder(1, "LevelsGrid/Cat1/");
  EXPECT_EQ(grid_->item(1, 2, 1)->getTexture(), textures.addImage("LevelsGrid/Cat1/Small/6.png"));
  EXPECT_EQ(grid_->folder(0), "LevelsGrid/Cat2/");
}

TEST_F(ItemGridTest, ATabOpensThePanelOnTheCurrentPageOfItsCategory) {
  bw::AudioEngine::instance().clearRequests();
  openCategory(1);
  EXPECT_TRUE(grid_->panel()->isVisible());
  EXPECT_TRUE(grid_->isOpen());
  EXPECT_EQ(grid_->currentCategory(), 1);
  EXPECT_EQ(shownItems(), (std::vector<bw::Sprite*>{grid_->item(1, 0, 0), grid_->item(1, 0, 1)}));
  EXPECT_EQ(timesPlayed("selection.mp3"), 1);

  // The page is kept when the category changes. (Tab btn2 lies over the next-page arrow.)
  ASSERT_EQ(grid_->touchDown(kNextArrow), ItemGrid::Hit::Tab);
  // The tap just before was answered by btn2 and turned no page. With btn2 inactive the same point
  // reaches the arrow, and the page goes from 0 to 1.
  grid_->setTabActive(1, false);
  ASSERT_EQ(grid_->touchDown(kNextArrow), ItemGrid::Hit::Arrow);
  openCategory(0);
  EXPECT_EQ(grid_->currentPage(), 1);
  EXPECT_EQ(shownItems(), (std::vector<bw::Sprite*>{grid_->item(0, 1, 0), grid_->item(0, 1, 1)}));
}

TEST_F(ItemGridTest, InactiveOrHiddenTabsLetTheTapFallThroughToTheArrows) {
  openCategory(0);
  grid_->setTabActive(1, false);
  EXPECT_EQ(grid_->touchDown(kTab2), ItemGrid::Hit::Arrow);
  EXPECT_EQ(grid_->currentPage(), 1);
  EXPECT_EQ(grid_->currentCategory(), 0);

  grid_->setTabActive(1, true);
  // The tab is active but hidden, which must be enough to let the tap through: the page goes from
  // 1 to 2 and the category stays 0.
  main_->getChildByName("btn2")->setVisible(false);
  EXPECT_EQ(grid_->touchDown(kTab2), ItemGrid::Hit::Arrow);
  EXPECT_EQ(grid_->currentPage(), 2);
  EXPECT_EQ(grid_->currentCategory(), 0);

  main_->getChildByName("btn2")->setVisible(true);
  EXPECT_EQ(grid_->touchDown(kTab2), ItemGrid::Hit::Tab);
  EXPECT_EQ(grid_->currentCategory(), 1);
}

TEST_F(ItemGridTest, BothArrowsWrapAround) {
  openCategory(0);
  grid_->setTabActive(1, false);  // btn2 must not take the next-page taps
  // Starts on page 0 of three, so the third tap wraps from 2 to 0. The series ends on page 1,
  // which is where the previous-page series below begins.
  const int expectedNext[] = {1, 2, 0, 1};
  for (int expected : expectedNext) {
    ASSERT_EQ(grid_->touchDown(kNextArrow), ItemGrid::Hit::Arrow);
    EXPECT_EQ(grid_->currentPage(), expected);
  }
  const int expectedPrevious[] = {0, 2, 1, 0, 2};
  for (int expected : expectedPrevious) {
    ASSERT_EQ(grid_->touchDown(kPreviousArrow), ItemGrid::Hit::Arrow);
    EXPECT_EQ(grid_->currentPage(), expected);
    EXPECT_EQ(shownItems(),
              (std::vector<bw::Sprite*>{grid_->item(0, expected, 0), grid_->item(0, expected, 1)}));
  }
}

TEST_F(ItemGridTest, OnlyTheShownItemsAnswerAndTheyAreNumberedAcrossPages) {
  openCategory(0);
  grid_->setTabActive(1, false);
  grid_->touchDown(kNextArrow);
  grid_->touchDown(kNextArrow);  // page 2: items 5 and 6
  // Slot 1 of page 2 is item 2 * 2 + 1 + 1 = 6. The reaction gets the category counted from 0 but
  // the item counted from 1.
  EXPECT_EQ(grid_->touchDown(kSlot1), ItemGrid::Hit::Item);
  EXPECT_EQ(chosen_, (std::vector<std::pair<int, int>>{{0, 6}}));
  EXPECT_FALSE(grid_->isOpen());
  EXPECT_FALSE(grid_->panel()->isVisible());
  EXPECT_TRUE(shownItems().empty());
}

TEST_F(ItemGridTest, NeitherItemsNorArrowsAnswerAfterAChoiceUntilATabIsTapped) {
  openCategory(1);
  ASSERT_EQ(grid_->touchDown(kSlot0), ItemGrid::Hit::Item);
  // The arrows of a closed grid page nothing and show nothing.
  const int page = grid_->currentPage();
  // Uses the previous-page arrow because btn2, made active above, lies over the other one and
  // would answer as a tab, opening the grid again.
  EXPECT_EQ(grid_->touchDown(kPreviousArrow), ItemGrid::Hit::None);
  EXPECT_EQ(grid_->currentPage(), page);
  EXPECT_TRUE(shownItems().empty());
  chosen_.clear();
  EXPECT_EQ(grid_->touchDown(kSlot0), ItemGrid::Hit::None);
  EXPECT_EQ(grid_->touchDown(kSlot1), ItemGrid::Hit::None);
  EXPECT_TRUE(chosen_.empty());
  openCategory(0);
  EXPECT_EQ(grid_->touchDown(kSlot1), ItemGrid::Hit::Item);
  EXPECT_EQ(chosen_.size(), 1u);
}

TEST_F(ItemGridTest, AChosenItemFliesOntoItsTargetAndDressesIt) {
  openCategory(0);
  ASSERT_EQ(grid_->touchDown(kSlot1), ItemGrid::Hit::Item);  // item 2 of category 0
  bw::Sprite* copy = nullptr;
  for (bw::Node* child : host_->getChildren()) {
    if (child != main_) copy = dynamic_cast<bw::Sprite*>(child);
  }
  ASSERT_NE(copy, nullptr);
  // The start point expected below is (200, 100): the panel stands at (100, 50), and that same
  // point read in the panel's own space is shifted by (100, 50) once more.
  EXPECT_EQ(copy->getLocalZOrder(), 5);
  // From the panel's position taken in the panel's space, at the small flight's start scale.
  EXPECT_EQ(copy->getPosition(), bw::Vec2(200, 100));
  EXPECT_FLOAT_EQ(copy->getScale(), 0.25f);
  EXPECT_EQ(copy->getTexture(), bw::TextureCache::instance().addImage("LevelsGrid/Cat1/2.png"));
  EXPECT_FALSE(target(1)->isVisible());

  // The landing must come between 0.5 s and 0.8 s after the choice. Until then the target stays
  // hidden, as checked above.
  director_.seconds(0.5);
  EXPECT_TRUE(landed_.empty());
  director_.seconds(0.3);
  EXPECT_EQ(landed_, (std::vector<std::pair<int, int>>{{0, 2}}));
  EXPECT_TRUE(target(1)->isVisible());
  EXPECT_EQ(target(1)->getTexture(),
            bw::TextureCache::instance().addImage("LevelsGrid/Cat1/2.png"));
  EXPECT_EQ(host_->getChildrenCount(), 1u);  // the copy is gone
  EXPECT_FALSE(target(2)->isVisible());
}

TEST_F(ItemGridTest, OtherCategoriesFlyAtFullSize) {
  openCategory(1);
  ASSERT_EQ(grid_->touchDown(kSlot0), ItemGrid::Hit::Item);
  // The copy was added to the host after main_, so it is the last child.
  bw::Sprite* copy = dynamic_cast<bw::Sprite*>(host_->getChildren().back());
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->getScale(), 1.0f);
  director_.seconds(0.8);
  EXPECT_EQ(target(2)->getTexture(),
            bw::TextureCache::instance().addImage("LevelsGrid/Cat2/1.png"));
  EXPECT_EQ(target(2)->getPosition(), bw::Vec2(800, 300));
}

TEST_F(ItemGridTest, ALayoutBeyondTheTableIsKeptWithinIt) {
  ItemGridLayout wide = fixtureLayout();
  wide.categoryCount = 25;
  wide.pageCount = 12;
  ItemGrid grid(wide, *host_, {});
  EXPECT_EQ(grid.layout().categoryCount, ItemGrid::kMaxCategories);
  EXPECT_EQ(grid.layout().pageCount, ItemGrid::kMaxPages);
  // The folder list follows the limited category count, even though the fixture names just two
  // folders.
  EXPECT_EQ(grid.layout().folders.size(), static_cast<size_t>(ItemGrid::kMaxCategories));
}

TEST(ItemGridLayouts, TheDressingLevelsHaveTheirGrids) {
  struct Case {
    Level level;
    int categories, pages, slots;
    bw::Vec2 firstSlot;
    const char* firstFolder;
  };
  const Case cases[] = {
      {Level::DressUp, 6, 2, 3, {68, 441}, "DressUp/AppledItem1/"},
      {Level::MakeUp, 4, 4, 3, {65.3f, 457}, "MakeUp/AppledItem1/"},
      {Level::HairStyling, 2, 4, 3, {70, 423}, "HairStyling/HairStyleColour0/"},
      {Level::CarWashing, 3, 2, 3, {70, 423}, "CarWashingDressUp/AppledItem1/"},
  };
  for (const Case& c : cases) {
    const ItemGridLayout& grid = itemGridLayout(c.level);
    EXPECT_EQ(grid.categoryCount, c.categories);
    EXPECT_EQ(grid.pageCount, c.pages);
    EXPECT_EQ(grid.slotsPerPage, c.slots);
    ASSERT_EQ(grid.folders.size(), static_cast<size_t>(c.categories));
    EXPECT_EQ(grid.folders[0], c.firstFolder);
    EXPECT_EQ(grid.slotPositions.at(0), c.firstSlot);
  }
  EXPECT_EQ(itemGridLayout(Level::DressUp).folders[5], "DressUp/AppledItem6/");
  EXPECT_EQ(itemGridLayout(Level::DressUp).smallFlightCategory, 0);
  // The second hair folder ends in 3, not 1, so folder names cannot be worked out from the
  // category index.
  EXPECT_EQ(itemGridLayout(Level::HairStyling).folders[1], "HairStyling/HairStyleColour3/");
  // A level without a grid gets a layout with no categories.
  EXPECT_EQ(itemGridLayout(Level::BreakFast).categoryCount, 0);
}

}  // namespace

// The banner squeezes the level: before the choice, or while the copy is on its way.
struct Squeeze {
  const char* name;
  // Vertical scale of the host when the tab and the item are tapped.
  float before;
  // Vertical scale from frame 10 of the flight on; it differs from the first in one case.
  float during;
};

class ItemGridSqueezeTest : public ItemGridTest, public ::testing::WithParamInterface<Squeeze> {};

TEST_P(ItemGridSqueezeTest, TheCopyLandsWhereItsTargetIsOnTheScreen) {
  // With the anchor at the origin, the squeeze pulls everything towards y = 0: at 0.86 the target
  // at (800, 300) appears at (800, 258), and the copy has to end there.
  host_->setAnchorPoint({0, 0});
  host_->setScaleY(GetParam().before);
  openCategory(1);
  ASSERT_EQ(grid_->touchDown(kSlot0), ItemGrid::Hit::Item);
  bw::Sprite* copy = dynamic_cast<bw::Sprite*>(host_->getChildren().back());
  ASSERT_NE(copy, nullptr);
  copy->retain();  // to look at it after the landing removes it
  bw::Vec2 lastSeen;
  for (int frame = 0; frame < 40 && copy->getParent(); ++frame) {
    if (frame == 10) host_->setScaleY(GetParam().during);
    // Taken before the frame advances, because the copy has no parent after landing. It is thus
    // the place one frame before the end, which is why the comparison allows a distance of 1.
    lastSeen = copy->getParent()->convertToWorldSpace(copy->getPosition());
    director_.frames(1);
  }
  const bool landed = copy->getParent() == nullptr;
  // Comes before the assertion, which leaves the test when it fails and would otherwise skip the
  // release.
  copy->release();
  ASSERT_TRUE(landed);
  // Worked out after the flight, so it includes a squeeze that came while the copy was on its way.
  const bw::Vec2 goal = target(2)->getParent()->convertToWorldSpace(target(2)->getPosition());
  EXPECT_TRUE(levels_test::near(lastSeen, goal, 1.0f));
}

// The unsqueezed case is the control for the other two. The lambda puts each case's name into the
// test name, so the names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Banner, ItemGridSqueezeTest,
                         ::testing::Values(Squeeze{"None", 1.0f, 1.0f},
                                           Squeeze{"BeforeTheChoice", 0.86f, 0.86f},
                                           Squeeze{"DuringTheFlight", 1.0f, 0.86f}),
                         [](const auto& test) { return std::string(test.param.name); });
