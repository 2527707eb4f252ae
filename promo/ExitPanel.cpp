/*
 * Builds the quit confirmation from a layout file and answers which of its buttons lies under a
 * point. A factory creates the panel, build() attaches the layout to the overlay and looks up the
 * nodes by name, and the caller then slides it in and asks buttonAt() about touches. The row
 * chosen by showRow() decides both the sheet cells drawn and the ids appIdOf() returns, so picture
 * and link change together. Nodes that a layout lacks stay null.
 */
#include "promo/ExitPanel.h"

#include "base/Log.h"
#include "framework/NodeSpace.h"
#include "framework/SceneParts.h"
#include "promo/OverlayParts.h"
#include "promo/Promotion.h"
#include "scene/Sprite.h"
#include "timeline/SceneFile.h"
#include "timeline/Timeline.h"

namespace {

constexpr const char* kDefaultLayout = "exitMenu.csb";
constexpr const char* kPictureLayout = "exitMenuLand.csb";
constexpr float kPanelGlobalZ = 20;
constexpr float kQuestionLift = 80;

}  // namespace

ExitPanel::~ExitPanel() = default;

// Attaches a root node in every case, an empty one when the file gives none, and returns false
// when that root has no "text" node. The buttons are looked up beneath "text", so after false they
// are all null.
bool ExitPanel::build(bw::Node* overlay, const char* file) {
  root_ = bw::SceneFile::createNode(file);
  if (!root_) root_ = bw::Node::create();
  root_->setPosition(480, 320);
  root_->setAnchorPoint({0.5f, 0.5f});
  root_->setGlobalZOrder(kPanelGlobalZ);
  overlay->addChild(root_, 0);
  timeline_ = SceneParts::runPausedTimeline(root_, file);
  text_ = SceneParts::findPath(root_, {"text"});
  if (!text_) return false;
  quit_ = SceneParts::findPath(text_, {"yes"});
  stay_ = SceneParts::findPath(text_, {"no"});
  return true;
}

std::unique_ptr<ExitPanel> ExitPanel::createDefault(bw::Node* overlay) {
  std::unique_ptr<ExitPanel> panel(new ExitPanel());
  if (panel->build(overlay, kDefaultLayout)) {
    if (bw::Node* question = SceneParts::findPath(panel->text_, {"Sprite_1"})) {
      // The shift is relative to the place the layout gives: a question at y 100 ends up at y 180.
      question->setPosition(question->getPosition() + bw::Vec2{0, kQuestionLift});
    }
  }
  return panel;
}

std::unique_ptr<ExitPanel> ExitPanel::createWithPictures(bw::Node* overlay,
                                                         const std::string& exitRulesText,
                                                         const std::string& sheetPath) {
  const Promotion::ExitRules rules = Promotion::parseExitRules(exitRulesText);
  // Checked before anything is built, so a refusal here leaves the overlay untouched. One empty id
  // is enough to refuse all four.
  for (const std::string& id : rules.ids) {
    if (id.empty()) {
      bw::log("exit panel: the exit rules lack four app ids; using the built-in panel");
      return nullptr;
    }
  }
  bw::Texture* sheet = OverlayParts::loadSheet(sheetPath, kCellSize, "exit panel");
  if (!sheet) return nullptr;

  std::unique_ptr<ExitPanel> panel(new ExitPanel());
  panel->appIds_ = rules.ids;
  if (panel->build(overlay, kPictureLayout)) {
    panel->rate_ = SceneParts::findPath(panel->text_, {"rateus"});
    for (size_t i = 0; i < panel->pictures_.size(); ++i) {
      const std::string name = "exitAd_" + std::to_string(i);
      panel->pictures_[i] = dynamic_cast<bw::Sprite*>(panel->text_->getChildByName(name));
      if (panel->pictures_[i]) panel->pictures_[i]->setTexture(sheet);
    }
  }
  // Both pictures must be found as sprites, since each row shows a pair. By now build() has added
  // the root to the overlay, so it has to be taken out again before the caller falls back to the
  // other layout.
  if (!panel->hasPictures() || !panel->pictures_[1]) {
    bw::log("exit panel: \"%s\" lacks its app pictures; using the built-in panel", kPictureLayout);
    overlay->removeChild(panel->root_);
    return nullptr;
  }
  panel->showRow(0);
  return panel;
}

void ExitPanel::showRow(int row) {
  // Any value but 1 becomes 0, so row_ can only pick one of the two pairs of ids in appIdOf().
  row_ = row == 1 ? 1 : 0;
  for (size_t i = 0; i < pictures_.size(); ++i) {
    if (pictures_[i]) {
      // The picture's index is its column: picture 1 in row 1 gets the 200 x 200 cell starting at
      // (200, 200).
      pictures_[i]->setTextureRect(OverlayParts::cell(static_cast<int>(i), row_, kCellSize));
    }
  }
}

void ExitPanel::slideIn() {
  if (timeline_) timeline_->play("exitIn", false);
}

void ExitPanel::slideOut() {
  if (timeline_) timeline_->play("exitOut", false);
}

bool ExitPanel::isSlidingIn() const {
  // The name test keeps a running "exitOut" from counting as sliding in.
  return timeline_ && timeline_->isPlaying() && timeline_->currentAnimation() == "exitIn";
}

bw::Node* ExitPanel::node(Button button) const {
  switch (button) {
    case Button::Stay:
      return stay_;
    case Button::Rate:
      return rate_;
    case Button::Picture0:
      return pictures_[0];
    case Button::Picture1:
      return pictures_[1];
    case Button::Quit:
      return quit_;
    case Button::None:
      break;
  }
  return nullptr;
}

// Where boxes overlap, the earlier button in this list wins, so Stay is preferred to all others
// and Quit comes last.
ExitPanel::Button ExitPanel::buttonAt(bw::Vec2 worldPoint) const {
  for (Button button :
       {Button::Stay, Button::Rate, Button::Picture0, Button::Picture1, Button::Quit}) {
    if (NodeSpace::hitsShown(node(button), worldPoint)) return button;
  }
  return Button::None;
}

std::string ExitPanel::appIdOf(Button button) const {
  // The ids are stored row by row: in row 1 the left picture gives id 2 and the right one id 3. A
  // default panel never fills them and returns empty text.
  if (button == Button::Picture0) return appIds_[row_ == 0 ? 0 : 2];
  if (button == Button::Picture1) return appIds_[row_ == 0 ? 1 : 3];
  return {};
}
