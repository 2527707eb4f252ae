#pragma once

#include <array>
#include <memory>
#include <string>

#include "base/Geometry.h"
#include "base/Ref.h"

namespace bw {
class Node;
class Sprite;
class Timeline;
}  // namespace bw

// The quit confirmation both overlays bring in with the back key, built from one of two layouts:
// "exitMenu.csb" (the question, quit and stay) or "exitMenuLand.csb" (also the rate button and two
// other apps' pictures, cut from the downloaded exit sheet). Its nodes belong to the overlay's
// tree; this object only finds and moves them.
class ExitPanel {
 public:
  enum class Button { None, Stay, Rate, Picture0, Picture1, Quit };
  static constexpr float kCellSize = 200;

  // The plain layout, added to `overlay` at z 0. Never null: a missing file leaves an empty panel.
  static std::unique_ptr<ExitPanel> createDefault(bw::Node* overlay);
  // The layout with pictures when the stored exit rules hold four usable app ids and the stored
  // sheet is a usable picture; otherwise null, with a log line, and nothing is added.
  static std::unique_ptr<ExitPanel> createWithPictures(bw::Node* overlay,
                                                       const std::string& exitRulesText,
                                                       const std::string& sheetPath);
  ~ExitPanel();
  ExitPanel(const ExitPanel&) = delete;
  ExitPanel& operator=(const ExitPanel&) = delete;

  bool hasPictures() const { return pictures_[0] != nullptr; }
  // Row 0 shows the sheet's top cells (apps 0 and 1), row 1 its bottom cells (apps 2 and 3).
  void showRow(int row);
  int row() const { return row_; }

  void slideIn();
  void slideOut();
  // The panel is still coming in.
  bool isSlidingIn() const;

  // The first button whose box holds the world point, in the panel's order of tests.
  Button buttonAt(bw::Vec2 worldPoint) const;
  // The app a picture links to in the row shown; empty for other buttons.
  std::string appIdOf(Button button) const;

  bw::Node* root() const { return root_; }
  bw::Node* text() const { return text_; }
  bw::Node* node(Button button) const;

 private:
  ExitPanel() = default;
  bool build(bw::Node* overlay, const char* file);

  bw::Node* root_ = nullptr;
  bw::Node* text_ = nullptr;
  bw::Node* quit_ = nullptr;
  bw::Node* stay_ = nullptr;
  bw::Node* rate_ = nullptr;
  std::array<bw::Sprite*, 2> pictures_{};
  bw::RefPtr<bw::Timeline> timeline_;
  std::array<std::string, 4> appIds_;
  int row_ = 0;
};
